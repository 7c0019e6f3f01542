/*
 * Checks how ListCharacterUse::Publish treats the saved hero and board codes. The test fills the
 * lists and templates first, then sets the codes, and Publish replaces the unknown hero code while
 * leaving the known board code.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Modules.hpp"
#include "meta/ListCharacterUse.hpp"
#include "meta/SkisController.hpp"
#include "unit/core/ModulesFixture.hpp"

using ListCharacterUseTest = ModulesTest;

TEST_F(ListCharacterUseTest, ASavedCodeOfNoTemplateFallsBackToTheFirstRunner) {
  auto* list = engine->CreateGameObject("List")->AddComponent<ListCharacterUse>();
  list->listHeroUse = {{"001"}, {"002"}};
  for (const char* code : {"001", "003"}) {
    auto* board = engine->CreateGameObject(std::string("Skis") + code)->AddComponent<SkisController>();
    board->idSkis = code;
    board->costSkis = 3000;
    list->skisTemplates.emplace_back(board);
  }
  Modules::codeHeroUse = "999";
  Modules::codeSkisUse = "003";
  list->Publish();
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::codeSkisUse, "003") << "a known code stays";
  EXPECT_EQ(ListCharacterUse::Instance(), list);
  // listSkisUse keeps the order of skisTemplates, so "003", added second, is at index 1. A code
  // not in the list gives -1.
  EXPECT_EQ(ListCharacterUse::IndexOf(list->listSkisUse, "003"), 1);
  EXPECT_EQ(ListCharacterUse::IndexOf(list->listSkisUse, ""), -1);
  EXPECT_EQ(list->listSkisUse[1].cost, 3000) << "the boards are their templates' SkisController";
}
