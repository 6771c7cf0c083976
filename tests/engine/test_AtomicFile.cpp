/*
 * Exercises engine::WriteFileAtomically on creation, on replacement and on two kinds of failure.
 * The fixture gives a test its own temporary directory and deletes it afterwards, so counting the
 * directory's entries shows whether a temporary file was left behind. Results are read back in
 * binary to compare exact bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/ironvale-atomic-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileLeavingNothingBeside) {
    const fs::path file = dir / "data.json";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file.string(), "first", &error)) << error;
    EXPECT_EQ(Read(file), "first");
    // The explicit length of 7 carries the null byte through; built from the bare literal, the
    // string would end after "se".
    ASSERT_TRUE(engine::WriteFileAtomically(file.string(), std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(Read(file), std::string("se\0cond", 7));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, AFailureIsReportedAndTheTargetIsUntouched) {
    const fs::path file = dir / "data.json";
    ASSERT_TRUE(engine::WriteFileAtomically(file.string(), "kept"));
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically((dir / "missing" / "data.json").string(), "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    // A folder where the file should go: the temporary file is written, the rename refused.
    const fs::path blocked = dir / "blocked";
    fs::create_directory(blocked);
    EXPECT_FALSE(engine::WriteFileAtomically(blocked.string(), "x", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(Read(file), "kept");
    // The two entries are data.json and the blocked folder.
    EXPECT_EQ(Entries(), 2u);  // no temporary file left
    EXPECT_FALSE(engine::WriteFileAtomically(blocked.string(), "x"));  // no error text asked for
}

}  // namespace
