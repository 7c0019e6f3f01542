/*
 * Puts the settings store through reopening, batches, corruption, locks, full and read-only disks
 * and files that are not its own, and checks what ends up on disk. A store reads its file when it
 * opens, serves values from memory, and writes staged changes on Flush, at the end of a batch or
 * when it closes. A failed Flush keeps the changes for a later try. The common rule is that
 * existing data is not lost: corrupt files are moved aside, while unreadable or foreign ones are
 * left as they are. OtherProgram and SmallDisk create the outside conditions, and tests that
 * depend on a held lock or a mount are skipped when that cannot be had.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Store.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;
using platform::Store;
using namespace std::chrono_literals;

namespace {

// Passed to Open where something stands in the way of the file, so that the store gives up
// quickly.
constexpr auto shortWait = 100ms;

// Returns what the step writes to stderr. Googletest allows one stderr capture at a time, so calls
// must not be nested.
std::string Capture(const std::function<void()>& step) {
  testing::internal::CaptureStderr();
  step();
  return testing::internal::GetCapturedStderr();
}

// A missing file reads as an empty text, so comparing it with expected contents fails as it
// should.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Looks only at names directly in the folder, and only for the mark of a corrupt file; one put
// away by SetAside has ".aside-" in its name and does not count.
bool AnyMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

// The sqlite3 command-line program on `file`, fed `sql` line by line; it keeps
// whatever lock its statements take until it ends.
class OtherProgram {
 public:
  // Returns only once the program has answered, so a lock taken by the given statements is already
  // held when the test goes on.
  OtherProgram(const fs::path& file, const std::string& sql) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[1]);
      close(out[0]);
      execlp("sqlite3", "sqlite3", "-batch", file.c_str(), nullptr);
      // execlp comes back only when it fails. _exit then ends the child without running the exit
      // handlers or flushing the buffers it copied from the test process.
      _exit(127);
    }
    // The parent has to close the child's ends: while it held the writing end of the output
    // itself, the read below would not see the end of the output when the program stops.
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // The program works through its input in order, so the word "ready" comes after the given
    // statements have had their turn.
    Send(sql + "\nSELECT 'ready';\n");
    std::string seen;
    char c;
    while (seen.find("ready\n") == std::string::npos && read(out_, &c, 1) == 1) seen += c;
    // If the output ends before the word appears, ready_ stays false and the lock tests are
    // skipped.
    ready_ = seen.find("ready\n") != std::string::npos;
  }
  ~OtherProgram() { End(); }
  bool ready() const { return ready_; }
  void Send(const std::string& text) {
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ready_ = false;
  }
  // Closing its input makes the program finish, which drops its locks; waitpid makes sure this has
  // happened before End returns. Setting pid_ to -1 lets the destructor follow an explicit End
  // without closing or waiting twice.
  void End() {
    if (pid_ <= 0) return;
    close(in_);
    close(out_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool ready_ = false;
};

// A small tmpfs of its own (mounting needs root): a full disk or a read-only folder.
class SmallDisk {
 public:
  // Without the right to mount, mounted stays false and path is a plain folder, which can neither
  // be filled nor made read-only; the tests check this first.
  explicit SmallDisk(const fs::path& at) : path(at) {
    fs::create_directories(path);
    mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the disk out of the tree even if a file on it is still open. The tests
    // declare the disk after its TempDir, so this runs before that object's destructor.
    if (mounted) umount2(path.c_str(), MNT_DETACH);
  }
  void Fill() {
    std::ofstream filler(path / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Each block is flushed, so a full disk shows up at the block that no longer fits and ends the
    // loop instead of staying hidden in the stream's buffer.
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  void Free() { fs::remove(path / "filler"); }
  bool ReadOnly(bool readOnly) {
    return mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=1m") == 0;
  }
  fs::path path;
  bool mounted = false;
};

// A store file holding "coins" 500.
void WithProgress(const fs::path& file) {
  auto store = Store::Open(file);
  store->SetString("coins", "500");
  ASSERT_TRUE(store->Flush());
}

}  // namespace

TEST(Store, TextsAndIntegersSurviveReopen) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  {
    auto store = Store::Open(file);
    store->SetString("name", "Play42");
    store->SetInt("count", 7);
    store->SetInt("clock", 4294967296);             // wider than 32 bits
    EXPECT_EQ(store->GetString("name"), "Play42");  // staged values read back before the flush
    ASSERT_TRUE(store->Flush());
    store->SetInt("count", 8);  // flushed when the store closes
  }
  // The first store is gone by now, so the 8 read below can only come from the flush at its close.
  auto store = Store::Open(file);
  EXPECT_EQ(store->GetString("name"), "Play42");
  EXPECT_EQ(store->GetInt("count"), 8);
  // 4294967296 is 2^32 and would read as 0 if it were cut to 32 bits anywhere on the way.
  EXPECT_EQ(store->GetInt("clock"), 4294967296);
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
  // Deletions are staged like values and show in memory before they are flushed.
  EXPECT_FALSE(store->HasKey("a"));
  store->Flush();
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  // Staged after DeleteAll and flushed together with it, so the order has to hold: the old keys
  // go, and this one stays.
  store->SetString("c", "3");
  store->Flush();
  auto reopened = Store::Open(dir.path / "settings.sqlite");
  EXPECT_FALSE(reopened->HasKey("b"));
  EXPECT_EQ(reopened->GetString("c"), "3");
}

TEST(Store, ABatchCommitsOnceWhenTheOutermostEnds) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  auto store = Store::Open(file);
  {
    const Store::Batch outer(*store);
    store->SetString("a", "1");
    // Inside a batch even an explicit Flush is held back.
    store->Flush();
    {
      const Store::Batch inner(*store);
      store->SetString("b", "2");
    }
    // A second store on the same file sees only what is committed. The inner batch has already
    // ended here, so this also shows that only the outermost one commits.
    EXPECT_FALSE(Store::Open(file)->HasKey("a")) << "nothing is committed inside the batch";
    EXPECT_FALSE(store->Saved());
  }
  EXPECT_TRUE(store->Saved());
  auto other = Store::Open(file);
  EXPECT_EQ(other->GetString("a"), "1");
  EXPECT_EQ(other->GetString("b"), "2");
}

TEST(Store, OnlyACorruptFileIsMovedAsideWithItsLogAndNeverDeleted) {
  // Two kinds of damage: text without any header, and SQLite's 16-byte header followed by
  // nonsense. The explicit length of 39 (16 + 23) is needed because the header ends in a null
  // byte, where a plain C string would stop.
  for (const std::string& garbage : {std::string("not a database at all, just text\n"),
                                     std::string("SQLite format 3\0garbage-garbage-garbage", 39)}) {
    TempDir dir;
    const auto file = dir.path / "settings.sqlite";
    std::string contents;
    for (int i = 0; i < 200; ++i) contents += garbage;
    std::ofstream(file, std::ios::binary) << contents;
    // SQLite's log can hold committed changes that are not in the main file yet, so it has to move
    // along under the matching name.
    std::ofstream(dir.path / "settings.sqlite-wal", std::ios::binary) << "committed frames";
    std::ofstream(dir.path / "settings.sqlite-shm", std::ios::binary) << "index";

    std::unique_ptr<Store> store;
    const std::string log = Capture([&] { store = Store::Open(file); });
    EXPECT_NE(log.find("moved it"), std::string::npos) << log;
    EXPECT_EQ(ReadBytes(dir.path / "settings.sqlite.corrupt-1"), contents);
    EXPECT_EQ(ReadBytes(dir.path / "settings.sqlite.corrupt-1-wal"), "committed frames");
    EXPECT_TRUE(fs::exists(dir.path / "settings.sqlite.corrupt-1-shm"));
    EXPECT_FALSE(store->HasKey("anything"));
    // The store goes on at the old path with a fresh file.
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Store::Open(file)->GetInt("fresh"), 1);

    // a second corrupt file takes the next free name
    std::ofstream(file, std::ios::binary) << contents;
    Capture([&] { Store::Open(file); });
    EXPECT_TRUE(fs::exists(dir.path / "settings.sqlite.corrupt-2"));
    // The second move must not touch what the first one put away.
    EXPECT_EQ(ReadBytes(dir.path / "settings.sqlite.corrupt-1-wal"), "committed frames");
  }
}

TEST(Store, AFileFoundCorruptWhenWritingIsMovedAsideAndGetsEveryValue) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  WithProgress(file);
  // the third page is the key index: reading every row passes it by, a write does not
  ASSERT_EQ(fs::file_size(file), 3u * 4096);
  {
    // Opened for reading as well as writing, since writing alone would empty the file. The third
    // page starts at byte 2 × 4096 = 8192.
    std::fstream damage(file, std::ios::binary | std::ios::in | std::ios::out);
    damage.seekp(2 * 4096);
    damage.write(std::string(4096, '\x5a').data(), 4096);
  }
  auto store = Store::Open(file);
  EXPECT_EQ(store->GetString("coins"), "500");
  store->SetString("keys", "3");
  // Only this write meets the damage. The store moves the file away, starts a new one and writes
  // all it holds in memory, so even the unchanged coins arrive there.
  const std::string log = Capture([&] { EXPECT_TRUE(store->Flush()); });
  EXPECT_NE(log.find("moved it"), std::string::npos) << log;
  store.reset();
  EXPECT_TRUE(fs::exists(dir.path / "settings.sqlite.corrupt-1"));
  auto reopened = Store::Open(file);
  EXPECT_EQ(reopened->GetString("coins"), "500");
  EXPECT_EQ(reopened->GetString("keys"), "3");
}

TEST(Store, ALockHeldByAnotherProgramDelaysWritesButLosesNothing) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  WithProgress(file);
  // When SQLite keeps a write-ahead log, an exclusive transaction shuts out other writers but not
  // readers, so the store can still load its values.
  OtherProgram other(file, "BEGIN EXCLUSIVE;");
  if (!other.ready()) GTEST_SKIP() << "the sqlite3 program is needed";

  auto store = Store::Open(file, Store::Access::readWrite, shortWait);
  EXPECT_EQ(store->GetString("coins"), "500") << "the progress is read past the lock";
  store->SetString("coins", "510");
  // A flush that fails has to say so on stderr as well as return false; the change stays staged.
  EXPECT_FALSE(Capture([&] { EXPECT_FALSE(store->Flush()); }).empty());
  EXPECT_EQ(store->GetString("coins"), "510") << "the game plays on from memory";
  other.End();
  EXPECT_TRUE(store->Flush()) << "written as soon as the lock is gone";
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "510");
  EXPECT_FALSE(AnyMovedAside(dir.path));
}

TEST(Store, AFileThatCannotBeReadIsLeftAsItIsAndNeverOverwritten) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  WithProgress(file);
  // in the rollback journal mode another program's exclusive lock keeps readers out
  OtherProgram other(file, "PRAGMA journal_mode=DELETE;\nBEGIN EXCLUSIVE;");
  if (!other.ready()) GTEST_SKIP() << "the sqlite3 program is needed";

  std::unique_ptr<Store> store;
  const std::string log = Capture([&] { store = Store::Open(file, Store::Access::readWrite, shortWait); });
  EXPECT_NE(log.find("left as it is"), std::string::npos) << log;
  EXPECT_FALSE(store->HasKey("coins"));
  store->SetString("coins", "10");  // from the defaults: must never replace the 500
  other.End();
  // The lock is gone, yet the store still refuses: it could not read the file when it opened, so
  // it cannot know what it would overwrite. In the test before, the values had been read, and
  // there the same Flush succeeds.
  EXPECT_FALSE(store->Flush());
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "500");
  EXPECT_FALSE(AnyMovedAside(dir.path));
}

TEST(Store, AFullDiskKeepsTheProgressAndTakesTheChangesOnceThereIsRoom) {
  TempDir dir;
  SmallDisk disk(dir.path / "disk");
  if (!disk.mounted) GTEST_SKIP() << "mounting a small tmpfs needs root: " << std::strerror(errno);
  const auto file = disk.path / "settings.sqlite";
  WithProgress(file);
  // The text also has to fit on the disk of 1 MB once the filler is removed, or the later flushes
  // could not succeed.
  const std::string big(200000, 'b');  // more than any room left in the log

  // full while open
  auto store = Store::Open(file);
  disk.Fill();
  store->SetString("big", big);
  Capture([&] { EXPECT_FALSE(store->Flush()); });
  disk.Free();
  const std::string again = Capture([&] { EXPECT_TRUE(store->Flush()); });
  // The first flush that works after a failure reports that saving goes on.
  EXPECT_NE(again.find("again"), std::string::npos) << again;
  // Removed so that the second half has to bring the large text in anew.
  store->DeleteKey("big");
  ASSERT_TRUE(store->Flush());
  store.reset();

  // full before it opens
  disk.Fill();
  Capture([&] { store = Store::Open(file); });
  // Opening on a full disk still reads the values; only writing has to wait.
  EXPECT_EQ(store->GetString("coins"), "500");
  store->SetString("coins", "520");
  store->SetString("big", big);
  EXPECT_FALSE(store->Flush());
  disk.Free();
  Capture([&] { EXPECT_TRUE(store->Flush()); });
  store.reset();
  auto reopened = Store::Open(file);
  EXPECT_EQ(reopened->GetString("coins"), "520");
  EXPECT_EQ(reopened->GetString("big"), big);
  // A full disk is no sign of a corrupt file, so nothing may have been moved.
  EXPECT_FALSE(AnyMovedAside(disk.path));
}

TEST(Store, AReadOnlyFolderIsReadAndLeftAlone) {
  TempDir dir;
  SmallDisk disk(dir.path / "disk");
  if (!disk.mounted) GTEST_SKIP() << "mounting a small tmpfs needs root: " << std::strerror(errno);
  const auto file = disk.path / "settings.sqlite";
  WithProgress(file);
  // Linux refuses to make a disk read-only while a file on it is open for writing; WithProgress
  // has already closed its store.
  ASSERT_TRUE(disk.ReadOnly(true));

  std::unique_ptr<Store> store;
  const std::string log = Capture([&] { store = Store::Open(file); });
  EXPECT_NE(log.find("playing from memory"), std::string::npos) << log;
  EXPECT_EQ(store->GetString("coins"), "500");
  store->SetString("coins", "530");
  // The failed flush does not shut the store for good: the 500 was read at opening, so the staged
  // 530 may go in once the disk takes writes again.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->GetString("coins"), "530");
  // writable again: the change goes in
  ASSERT_TRUE(disk.ReadOnly(false));
  Capture([&] { EXPECT_TRUE(store->Flush()); });
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "530");
  EXPECT_FALSE(AnyMovedAside(disk.path));
}

TEST(Store, ATableOfTheWrongShapeIsReadButNeverWritten) {
  struct Case {
    const char* what;
    const char* sql;
    // Whether the table has the columns key and value, so that its rows can be loaded even though
    // the store must not write to it.
    bool readable;
  };
  // Without a primary key nothing prevents two rows for one key, and a plain view takes no writes.
  // Both can still be read, while the table with other columns gives nothing.
  const Case cases[] = {
      {"no primary key",
       "CREATE TABLE settings (key TEXT, value); INSERT INTO settings VALUES ('coins', '500');", true},
      {"a view", "CREATE VIEW settings AS SELECT 'coins' AS key, '500' AS value;", true},
      {"other columns", "CREATE TABLE settings (name TEXT PRIMARY KEY, number);", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir.path / "settings.sqlite";
    OtherProgram(file, c.sql);  // NOLINT(bugprone-unused-raii): it runs to its end here
    // Read after the program has ended, so its own writes are in the bytes compared at the end.
    const std::string before = ReadBytes(file);

    std::unique_ptr<Store> store;
    const std::string log = Capture([&] { store = Store::Open(file); });
    EXPECT_NE(log.find("wrong shape"), std::string::npos) << log;
    EXPECT_EQ(store->HasKey("coins"), c.readable);
    store->SetString("coins", "7");
    EXPECT_FALSE(store->Flush());
    store.reset();
    // Neither the failed flush nor the closing of the store, with a change still staged, may alter
    // a byte.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(AnyMovedAside(dir.path));
  }
}

// Another game's first launch makes the file before it gives it the table: a
// reader then finds an empty store, not one of the wrong shape.
TEST(Store, AFileWithoutTheTableYetIsAnEmptyStore) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  // a database another game process has made but not yet given its table
  OtherProgram(file,
               "CREATE TABLE t (x); DROP TABLE t;");  // NOLINT(bugprone-unused-raii): it runs to its end here
  // Making and dropping a table leaves a real database file without tables. Both ways of opening
  // have to accept it without a word on stderr, and the one that writes adds the table.
  std::string log =
      Capture([&] { EXPECT_FALSE(Store::Open(file, Store::Access::readOnly)->HasKey("coins")); });
  EXPECT_EQ(log, "");
  log = Capture([&] {
    auto store = Store::Open(file);
    store->SetString("coins", "7");
    EXPECT_TRUE(store->Flush());
  });
  EXPECT_EQ(log, "");
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "7");
}

TEST(Store, WhatIsNoStoreOfOursIsRefusedAndNeverTouched) {
  // make puts something in the place of the store file or its log, and said is the part of the
  // message that has to appear both in refusal() and on stderr.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* said;
  };
  // The kind of file has to be known before it is read: opening a FIFO the plain way waits for a
  // writer, and /dev/zero has no end. A FIFO in the place of the log would catch SQLite in the
  // same way, though the main file is a proper store.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
      {"a FIFO for its log",
       [](const fs::path& file) {
         OtherProgram(file, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);");
         ASSERT_EQ(mkfifo((file.string() + "-wal").c_str(), 0644), 0);
       },
       "a FIFO"},
      {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "a device"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "a folder"},
      {"another program's database",
       [](const fs::path& file) { OtherProgram(file, "CREATE TABLE other (x);"); }, "holds the table other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.path / "settings.sqlite";
    c.make(file);
    // symlink_status looks at the link itself, so a link replaced by a plain file would be
    // noticed.
    const auto before = fs::symlink_status(file).type();
    // is_regular_file follows links, which keeps the endless device, the FIFO and the folder from
    // being read here.
    const std::string bytes = fs::is_regular_file(file) ? ReadBytes(file) : "";
    // Both kinds of access are tried on the same file, so the first refusal must leave it fit for
    // the second.
    for (const auto access : {Store::Access::readOnly, Store::Access::readWrite}) {
      std::unique_ptr<Store> store;
      const std::string log = Capture([&] { store = Store::Open(file, access, shortWait); });
      EXPECT_NE(store->refusal().find(c.said), std::string::npos) << store->refusal();
      EXPECT_NE(log.find(c.said), std::string::npos) << log;
      store->SetString("coins", "7");
      EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    if (!bytes.empty()) {
      EXPECT_EQ(ReadBytes(file), bytes);
    }
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_FALSE(AnyMovedAside(dir.path));
  }
}

TEST(Store, AFileSetAsideIsKeptWholeAndAFreshOneTakesItsPlace) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  {
    auto store = Store::Open(file);
    store->SetString("coins", "500");
    ASSERT_TRUE(store->Flush());
  }
  auto store = Store::Open(file);
  const std::string log = Capture([&] { EXPECT_TRUE(store->SetAside("holds another's progress")); });
  EXPECT_NE(log.find("holds another's progress"), std::string::npos) << log;
  // After SetAside the same store object is empty and goes on at the old path.
  EXPECT_FALSE(store->HasKey("coins"));
  store->SetString("coins", "3");
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "3");
  // The old file stays a complete store under its new name and can be opened there.
  EXPECT_EQ(Store::Open(dir.path / "settings.sqlite.aside-1", Store::Access::readOnly)->GetString("coins"),
            "500");
  // read only, it is never moved
  Capture([&] { EXPECT_FALSE(Store::Open(file, Store::Access::readOnly)->SetAside("is read")); });
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(dir.path / "settings.sqlite.aside-2"));
}

TEST(Store, PathsLongerThanSqliteKeepsWork) {
  TempDir dir;
  fs::path folder = dir.path;
  // Six folders of 100 letters exceed the 512 bytes SQLite's Unix layer allows for a path, while
  // each single name stays within the usual limit of 255. The test does not make the folders
  // itself; opening the store has to.
  for (int i = 0; i < 6; ++i) folder /= std::string(100, static_cast<char>('a' + i));
  const auto file = folder / "settings.sqlite";
  ASSERT_GT(file.string().size(), 600u);
  {
    auto store = Store::Open(file);
    store->SetString("coins", "500");
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "500");
  // A path that is too long must not be taken for a corrupt file.
  EXPECT_FALSE(AnyMovedAside(folder));
}

TEST(Store, ReadOnlyAccessChangesNothingOnDisk) {
  TempDir dir;
  const auto file = dir.path / "settings.sqlite";
  WithProgress(file);
  const std::string before = ReadBytes(file);
  {
    auto store = Store::Open(file, Store::Access::readOnly);
    EXPECT_EQ(store->GetString("coins"), "500");
    // A read-only store takes changes into memory and gives them back, but neither Flush nor
    // closing it carries them to the file.
    store->SetString("coins", "1");
    store->SetInt("launches", 2);
    store->Flush();
    EXPECT_EQ(store->GetString("coins"), "1");
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(Store::Open(file)->GetString("coins"), "500");

  // neither a missing file nor a corrupt one is made, moved or changed
  const auto missing = dir.path / "none" / "settings.sqlite";
  // The temporary store closes at the end of this statement with a value staged, and even so not
  // so much as the folder may appear.
  Store::Open(missing, Store::Access::readOnly)->SetString("a", "b");
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  std::ofstream(file, std::ios::binary) << "not a store";
  // With write access the same contents would be moved aside; here the store only starts out
  // empty.
  Capture([&] { EXPECT_FALSE(Store::Open(file, Store::Access::readOnly)->HasKey("coins")); });
  EXPECT_EQ(ReadBytes(file), "not a store");
  EXPECT_FALSE(AnyMovedAside(dir.path));
}
