// Files that are no readable .docx: each gives one DocumentError naming the file and the
// reason, never a crash, a hang or rows passed off as whole.
#include "BadInput.h"
#include "document/DocumentError.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

class BadFile : public testing::TestWithParam<BadInput> {};

TEST_P(BadFile, GivesOneErrorNamingTheFileAndTheReason)
{
    const TempFolder folder;
    const QString path = GetParam().make(folder);
    try {
        readTableRows(path);
        FAIL() << "read without error";
    } catch (const DocumentError &error) {
        EXPECT_EQ(error.file(), path);
        EXPECT_TRUE(error.reason().contains(GetParam().reasonHolds)) << error.reason().toStdString();
        EXPECT_TRUE(error.message().startsWith(path));
    }
}

std::vector<BadInput> badInputs()
{
    std::vector<BadInput> inputs = packageFailures();
    const std::vector<BadInput> parts = partFailures();
    inputs.insert(inputs.end(), parts.begin(), parts.end());
    return inputs;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadFile, testing::ValuesIn(badInputs()),
                         [](const testing::TestParamInfo<BadInput> &test) { return std::string(test.param.name); });

} // namespace
} // namespace formsift::test
