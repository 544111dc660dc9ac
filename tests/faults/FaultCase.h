// One fault case, put to each tool in turn: a fresh folder of its own, and the checks every case
// ends with, that nothing was lost and no temporary stayed behind.
#pragma once

#include "FaultFiles.h"
#include "FaultRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class FaultCase : public ::testing::TestWithParam<Tool> {
  protected:
    // A fresh folder for this case and tool below `root` (the system's temporary folder unless
    // given).
    std::filesystem::path Folder(const std::filesystem::path& root = {}) const;
};

std::string ToolName(const ::testing::TestParamInfo<Tool>& info);

// The file holds exactly these bytes.
::testing::AssertionResult Holds(const std::filesystem::path& file, const std::string& bytes);
// The container decrypts to exactly these bytes.
::testing::AssertionResult Restores(const std::filesystem::path& container,
                                    const std::string& plain);
::testing::AssertionResult NoTemporaries(const std::filesystem::path& folder);

#define ZYR_FAULT_TOOLS(suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(BothTools, suite, ::testing::Values(Tool::Zyrcli, Tool::Engine),      \
                             ToolName)
