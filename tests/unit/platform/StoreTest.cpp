#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Store.hpp"
#include "support/TempDir.hpp"

using platform::Store;

TEST(Store, TextsAndIntegersSurviveReopen) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  {
    auto store = Store::Open(file);
    ASSERT_TRUE(store);
    store->SetString("name", "Play42");
    store->SetInt("count", 7);
    EXPECT_EQ(store->GetString("name"), "Play42");  // staged values read back before the flush
    ASSERT_TRUE(store->Flush());
    store->SetInt("count", 8);  // flushed when the store closes
  }
  auto store = Store::Open(file);
  EXPECT_EQ(store->GetString("name"), "Play42");
  EXPECT_EQ(store->GetInt("count"), 8);
  // a key of the other kind reads as its fallback
  EXPECT_EQ(store->GetInt("name", -1), -1);
  EXPECT_EQ(store->GetString("count", "none"), "none");
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST(Store, DeleteKeyAndDeleteAll) {
  TempDir dir;
  auto store = Store::Open(dir.path / "settings.sqlite");
  store->SetString("a", "1");
  store->SetString("b", "2");
  store->Flush();
  store->DeleteKey("a");
  EXPECT_FALSE(store->HasKey("a"));
  store->Flush();
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  store->SetString("c", "3");
  store->Flush();
  auto reopened = Store::Open(dir.path / "settings.sqlite");
  EXPECT_FALSE(reopened->HasKey("b"));
  EXPECT_EQ(reopened->GetString("c"), "3");
}

TEST(Store, CorruptFileIsMovedAsideAndStartsEmpty) {
  for (const std::string& garbage : {std::string("not a database at all, just text\n"),
                                    std::string("SQLite format 3\0garbage-garbage-garbage", 40)}) {
    TempDir dir;
    const auto file = dir.path / "settings.sqlite";
    {
      std::ofstream out(file, std::ios::binary);
      for (int i = 0; i < 200; ++i) out << garbage;
    }
    testing::internal::CaptureStderr();
    auto store = Store::Open(file);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store);
    EXPECT_NE(log.find("moved it to"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "settings.sqlite.corrupt-1"));
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(Store::Open(file)->GetInt("fresh"), 1);
  }
}
