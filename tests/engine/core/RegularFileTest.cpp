/*
 * Checks bounded reading and guarded writing of files against a scratch folder that holds a
 * folder, a FIFO, a small JSON file and a symbolic link to it. The refusal tests walk tables of
 * path and exact reason text, so the wording of each reason is part of what is checked. The other
 * tests look at limits, truncation, appending and links. Content on disk is read back through a
 * plain stream, apart from the functions under test.
 */
#include "engine/core/RegularFile.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the bytes as they are, and the empty braces make the end-of-stream iterator. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A folder with one thing of each kind that is not a regular file in it.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(scratch / "folder");
        // A fatal failure here makes googletest skip the test body, so no case runs without its
        // FIFO.
        ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
        // The temporary stream is destroyed at the end of the statement, so the eight bytes are
        // written out before a test opens the file.
        std::ofstream(scratch / "plain.json") << "{\"a\": 1}";
        std::filesystem::create_symlink(scratch / "plain.json", scratch / "link");
    }

    // googletest builds a new fixture for each test, so a test may overwrite plain.json without
    // affecting the others.
    test::ScratchFolder scratch;
};

} // namespace

// What is not a regular file is refused by what it is, and nothing waits: a FIFO with no
// writer would hold a plain open for ever.
TEST_F(RegularFileTest, ReadingRefusesWhatIsNotARegularFileByName) {
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {scratch / "folder", "is a folder, not a regular file"},
        {scratch / "fifo", "is a FIFO (a named pipe), not a regular file"},
        {"/dev/zero", "is a character device, not a regular file"},
        {scratch / "missing.json", "does not exist"},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so the check below shows that a refused read clears the text and does
        // not merely leave it alone.
        std::string text = "stale";
        std::string reason;
        EXPECT_FALSE(engine::ReadRegularFile(c.path, 1024, text, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_EQ(text, "") << c.path;
    }
}

TEST_F(RegularFileTest, ReadingStopsAtItsBoundAndFollowsSymlinksToFiles) {
    std::string text;
    std::string reason;
    // The file is exactly 8 bytes long, so this is the largest read that a bound of 8 allows, made
    // through the link.
    ASSERT_TRUE(engine::ReadRegularFile(scratch / "link", 8, text, reason)) << reason;
    EXPECT_EQ(text, "{\"a\": 1}");
    // One byte more than the bound is refused, whatever the file's size says, and nothing of
    // what was read on the way is handed back.
    EXPECT_FALSE(engine::ReadRegularFile(scratch / "plain.json", 7, text, reason));
    EXPECT_EQ(reason, "is larger than 7 bytes, the most read here");
    EXPECT_EQ(text, "");
    // Again one byte over the bound, but with far more content to be dropped than in the 8-byte
    // case.
    std::ofstream(scratch / "large.json") << std::string(40000, ' ');
    EXPECT_FALSE(engine::ReadRegularFile(scratch / "large.json", 39999, text, reason));
    EXPECT_EQ(text, "");
}

TEST_F(RegularFileTest, WritingRefusesWhatIsNotARegularFileAndLeavesItAlone) {
    using engine::OutputFile;
    // The last row points at a good regular file: it is refused only because the link itself is
    // not allowed.
    const struct {
        std::filesystem::path path;
        OutputFile::Links links;
        std::string reason;
    } cases[] = {
        {scratch / "folder", OutputFile::Links::Follow, "is a folder, not a regular file"},
        {scratch / "fifo", OutputFile::Links::Follow,
         "is a FIFO (a named pipe), not a regular file"},
        {"/dev/full", OutputFile::Links::Follow, "is a character device, not a regular file"},
        {scratch / "missing" / "out.json", OutputFile::Links::Follow,
         "is in a folder that does not exist (" + (scratch / "missing").string() + ")"},
        {scratch / "link", OutputFile::Links::Refuse, "is a symbolic link, not a regular file"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(OutputFile::Open(c.path, OutputFile::Mode::Replace, reason, c.links).IsOpen())
            << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_EQ(ReadBack(scratch / "plain.json"), "{\"a\": 1}") << "the link's target was emptied";
}

TEST_F(RegularFileTest, ReplaceEmptiesAppendAddsAndALinkIsFollowedWhereAllowed) {
    using engine::OutputFile;
    std::string reason;
    // The new text is shorter than the old eight bytes, so a write that failed to empty the file
    // first would leave a tail behind.
    ASSERT_TRUE(engine::WriteRegularFile(scratch / "link", "one\n", reason)) << reason;
    EXPECT_EQ(ReadBack(scratch / "plain.json"), "one\n");
    {
        // Append creates the log, which does not exist yet. The block ends without a Close, so the
        // destructor has to release the file before it is opened a second time.
        OutputFile log = OutputFile::Open(scratch / "log.jsonl", OutputFile::Mode::Append, reason,
                                          OutputFile::Links::Refuse);
        ASSERT_TRUE(log.IsOpen()) << reason;
        EXPECT_TRUE(log.Write("a\n", reason));
    }
    OutputFile log = OutputFile::Open(scratch / "log.jsonl", OutputFile::Mode::Append, reason,
                                      OutputFile::Links::Refuse);
    EXPECT_TRUE(log.Write("b\n", reason));
    // Closed before reading back, so the check does not depend on anything still buffered.
    EXPECT_TRUE(log.Close(reason));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(ReadBack(scratch / "log.jsonl"), "a\nb\n");
}
