// The shared line reader: every option of LineRules, from memory and from a
// file through buffers of every awkward size, and the file-level services
// (end test, rewind, remaining bytes, handing read-ahead back).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "support/fixtures.h"

namespace {

using Lines = std::vector<std::string>;

FILE* TempFile(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

Lines ReadAll(LineReader& in) {
    Lines lines;
    std::string_view line;
    while (in.Next(line)) lines.emplace_back(line);
    return lines;
}

Lines FromMemory(const std::string& bytes, const LineRules& rules) {
    LineReader in(bytes, rules);
    return ReadAll(in);
}

Lines FromFile(const std::string& bytes, const LineRules& rules, size_t bufferSize) {
    FILE* f = TempFile(bytes);
    LineReader in(f, rules, bufferSize);
    Lines lines = ReadAll(in);
    std::fclose(f);
    return lines;
}

// A small piece limit shows every rule at the boundary with short inputs.
LineRules Rules(size_t maxPiece, bool skipEmpty, bool skipComments, bool stripCr, bool join, bool cutAtNul) {
    return LineRules{maxPiece, skipEmpty, skipComments, stripCr, join, cutAtNul};
}

TEST(LineReader, EveryRuleOnItsOwnAndTogether) {
    const LineRules plain = Rules(8, false, false, false, false, false);
    const LineRules crlf = Rules(8, false, false, true, false, false);
    const LineRules empty = Rules(8, true, false, true, false, false);
    const LineRules comments = Rules(8, false, true, true, false, false);
    const LineRules join = Rules(8, false, false, true, true, false);
    const LineRules nul = Rules(8, false, false, true, false, true);
    const std::string s7(7, 's');
    struct Case {
        const char* what;
        LineRules rules;
        std::string in;
        Lines out;
    } cases[] = {
        {"lf ends a line", plain, "a\nb\n", {"a", "b"}},
        {"no final line end", plain, "a\nb", {"a", "b"}},
        {"empty input", plain, "", {}},
        {"without stripCr the cr stays", plain, "a\r\n", {"a\r"}},
        {"stripCr removes the cr before lf", crlf, "a\r\nb\r\n", {"a", "b"}},
        {"a cr elsewhere stays", crlf, "a\rb\nc\r", {"a\rb", "c\r"}},
        {"empty lines kept", crlf, "\n\r\na\n", {"", "", "a"}},
        {"empty lines skipped, lf and cr lf", empty, "\n\r\na\n\nb\n", {"a", "b"}},
        {"a line of blanks is not empty", empty, "  \n", {"  "}},
        {"a cr alone is not empty", empty, "\r", {"\r"}},
        {"comments skipped, also indented", comments, "#x\n/y\n \t#z\na\n", {"a"}},
        {"a mark after text belongs to the line", comments, "a#b\nc/d\n", {"a#b", "c/d"}},
        {"a cr before the mark keeps the line", comments, "\r#x\n", {"\r#x"}},
        {"comments kept without the rule", crlf, "#x\n", {"#x"}},
        {"long line in pieces", plain, std::string(8, 'a') + std::string(3, 'b') + "\n", {std::string(8, 'a'), "bbb"}},
        {"exactly the limit: the lf comes alone", plain, std::string(8, 'a') + "\nx\n", {std::string(8, 'a'), "", "x"}},
        {"a cut piece may be a comment", comments, std::string(8, 'a') + "#rest\nx\n", {std::string(8, 'a'), "x"}},
        {"cr lf split by the limit, no join", crlf, s7 + "\r\nx\n", {s7 + "\r", "", "x"}},
        {"cr lf split by the limit, joined", join, s7 + "\r\nx\n", {s7, "x"}},
        {"joined at the very end of the input", join, s7 + "\r\n", {s7}},
        {"a cr at the limit without its lf stays", join, s7 + "\rx\n", {s7 + "\r", "x"}},
        {"lf alone at the limit is not joined", join, std::string(8, 'a') + "\nx\n", {std::string(8, 'a'), "", "x"}},
        {"nul ends a c string", nul, std::string("a\0b\nc\n", 6), {"a", "c"}},
        {"nul kept without the rule", crlf, std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"nul before the line end", nul, std::string("ab\0\r\n", 5), {"ab"}},
        {"all together", Rules(8, true, true, true, true, true),
         "\r\n  # c\n" + s7 + "\r\n" + std::string("x\0y\n", 4) + "\n", {s7, "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FromMemory(c.in, c.rules), c.out);
        // Buffer refills at every possible place give the same lines.
        for (size_t buffer : {1, 2, 3, 7, 8, 9, 4096}) EXPECT_EQ(FromFile(c.in, c.rules, buffer), c.out) << buffer;
    }
}

TEST(LineReader, FormatRules) {
    // config.ini: 511-byte pieces, nothing skipped, C strings, a CR LF on the
    // boundary is one line end.
    const std::string a510(510, 'a'), a511(511, 'a');
    EXPECT_EQ(FromMemory("\n#x\n" + a510 + "\r\nK=1\r\n", kIniLines), (Lines{"", "#x", a510, "K=1"}));
    EXPECT_EQ(FromMemory(a511 + "bc\n", kIniLines), (Lines{a511, "bc"}));
    // Level files and models: 1023-byte pieces, empty lines and comments go.
    const std::string c1022(1022, 'c'), c1023(1023, 'c');
    EXPECT_EQ(FromMemory("\n# x\r\n  /y\nHEADER\r\n" + c1023 + "dd\n", kLevelLines), (Lines{"HEADER", c1023, "dd"}));
    // Their CR before a cut stays: the LF after it is an empty line.
    EXPECT_EQ(FromMemory(c1022 + "\r\n", kLevelLines), (Lines{c1022 + "\r"}));
}

TEST(LineReader, LongFileAcrossBufferRefills) {
    std::string bytes;
    Lines want;
    for (int i = 0; i < 20000; ++i) {
        std::string l = "line " + std::to_string(i) + std::string(size_t(i % 37), 'x');
        bytes += l + (i % 3 ? "\r\n" : "\n");
        if (i % 5 == 0) bytes += "# comment\n\n";
        want.push_back(l);
    }
    EXPECT_EQ(FromFile(bytes, kLevelLines, 1 << 16), want);
    EXPECT_EQ(FromFile(bytes, kLevelLines, 100), want);
    EXPECT_EQ(FromMemory(bytes, kLevelLines), want);
}

TEST(LineReader, EndRewindAndRemainingBytes) {
    const std::string bytes = "abc\n#c\nde\n";
    FILE* f = TempFile(bytes);
    LineReader file(f, kLevelLines, 4);
    LineReader memory(bytes, kLevelLines);
    for (LineReader* in : {&file, &memory}) {
        EXPECT_EQ(in->Remaining(), 10);
        EXPECT_FALSE(in->AtEnd());
        std::string_view line;
        ASSERT_TRUE(in->Next(line));
        EXPECT_EQ(line, "abc");
        EXPECT_EQ(in->Remaining(), 6);
        ASSERT_TRUE(in->Next(line));  // the comment is skipped on the way
        EXPECT_EQ(line, "de");
        EXPECT_EQ(in->Remaining(), 0);
        EXPECT_TRUE(in->AtEnd());
        EXPECT_FALSE(in->Next(line));
        EXPECT_FALSE(in->Next(line));  // end of input stays the end
        in->Rewind();
        EXPECT_EQ(in->Remaining(), 10);
        EXPECT_EQ(ReadAll(*in), (Lines{"abc", "de"}));
    }
    std::fclose(f);
}

// Where each line begins in the input, for tools that point at a line:
// skipped lines count, the pieces of a long line share its number, and at
// the end the number is that of the input's last line.
TEST(LineReader, LineNumbers) {
    struct Case {
        const char* name;
        std::string bytes;
        LineRules rules;
        std::vector<uint32_t> numbers;  // of the lines handed out
        uint32_t atEnd;
    };
    const Case cases[] = {
        {"plain", "a\nb\nc\n", kLevelLines, {1, 2, 3}, 3},
        {"skipped lines count", "# c\n\na\n  / c\nb\n", kLevelLines, {3, 5}, 5},
        {"last line without its end", "a\n\nb", kLevelLines, {1, 3}, 3},
        {"CR LF", "a\r\n\r\nb\r\n", kLevelLines, {1, 3}, 3},
        {"pieces of a long line", "abcdefg\nh\n", Rules(3, false, false, true, false, false), {1, 1, 1, 2}, 2},
        {"CR LF joined at the limit", "ab\r\nc\n", Rules(3, false, false, true, true, false), {1, 2}, 2},
        {"a NUL cuts the line, not the count", std::string("a\0b\nc\n", 6), kIniLines, {1, 2}, 2},
        {"empty", "", kLevelLines, {}, 0},
        {"only comments", "#a\n#b\n", kLevelLines, {}, 2},
    };
    for (const Case& c : cases) {
        for (size_t buffer : {size_t(1), size_t(2), size_t(5), size_t(1) << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer));
            FILE* f = TempFile(c.bytes);
            LineReader file(f, c.rules, buffer);
            LineReader memory(c.bytes, c.rules);
            for (LineReader* in : {&file, &memory}) {
                std::vector<uint32_t> numbers;
                std::string_view line;
                while (in->Next(line)) numbers.push_back(in->LineNumber());
                EXPECT_EQ(numbers, c.numbers);
                EXPECT_EQ(in->LineNumber(), c.atEnd);
                in->Rewind();
                ASSERT_EQ(in->Next(line), !c.numbers.empty());
                if (!c.numbers.empty()) {
                    EXPECT_EQ(in->LineNumber(), c.numbers.front());
                }
            }
            std::fclose(f);
        }
    }
}

// A rewind reads the same lines again whether the file came into the buffer
// in one read (kept there) or in several (read again), and the read-ahead
// still goes back to the file at the right place after it.
TEST(LineReader, RewindWhateverTheBuffer) {
    const std::string bytes = "one\ntwo\r\nthree\n";
    const Lines all{"one", "two", "three"};
    for (size_t buffer : {size_t(4), bytes.size(), bytes.size() + 1, size_t(1) << 16}) {
        SCOPED_TRACE("buffer " + std::to_string(buffer));
        FILE* f = TempFile(bytes);
        LineReader in(f, kLevelLines, buffer);
        EXPECT_EQ(ReadAll(in), all);
        std::string_view line;
        for (int pass = 0; pass < 3; ++pass) {
            in.Rewind();
            EXPECT_EQ(in.Remaining(), 15);
            ASSERT_TRUE(in.Next(line));
            EXPECT_EQ(line, "one");
        }
        in.Rewind();
        EXPECT_EQ(ReadAll(in), all);
        // The read-ahead goes back, and what is read after it is not taken
        // for the start of the file at the next rewind.
        in.Rewind();
        ASSERT_TRUE(in.Next(line));
        EXPECT_TRUE(in.ReturnUnread());
        EXPECT_EQ(std::ftell(f), 4);
        ASSERT_TRUE(in.Next(line));
        EXPECT_EQ(line, "two");
        in.Rewind();
        EXPECT_EQ(in.Remaining(), 15);
        EXPECT_EQ(ReadAll(in), all);
        std::fclose(f);
        // A reader that starts inside the file keeps nothing from there.
        f = TempFile(bytes);
        ASSERT_EQ(std::fseek(f, 4, SEEK_SET), 0);
        LineReader inside(f, kLevelLines, buffer);
        EXPECT_EQ(ReadAll(inside), (Lines{"two", "three"}));
        inside.Rewind();
        EXPECT_EQ(ReadAll(inside), all);
        std::fclose(f);
    }
}

TEST(LineReader, HandsReadAheadBackToTheFile) {
    FILE* f = TempFile("one\ntwo\nthree\n");
    {
        LineReader in(f, kLevelLines);
        std::string_view line;
        ASSERT_TRUE(in.Next(line));
        EXPECT_EQ(line, "one");
        EXPECT_TRUE(in.ReturnUnread());
    }
    char rest[16] = {};
    ASSERT_EQ(std::fread(rest, 1, sizeof rest - 1, f), 10u);
    EXPECT_STREQ(rest, "two\nthree\n");
    std::fclose(f);
}

TEST(LineReader, RemainingIsUnknownForAPipe) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "a\nb\n", 4), 4);
    close(fds[1]);
    FILE* f = fdopen(fds[0], "r");
    LineReader in(f, kLevelLines);
    EXPECT_EQ(in.Remaining(), -1);
    EXPECT_EQ(ReadAll(in), (Lines{"a", "b"}));
    std::fclose(f);
}

class OpenForReadingTest : public EngineTest {};

TEST_F(OpenForReadingTest, AFolderIsNotAFile) {
    ASSERT_EQ(mkdir("folder", 0755), 0);
    WriteFile("file.txt", "x\n");
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {{"file.txt", true}, {"folder", false}, {"folder/", false}, {".", false}, {"missing", false}};
    for (const Case& c : cases) {
        errno = 0;
        const FileHandle f = OpenForReading(c.path);
        EXPECT_EQ(f != nullptr, c.opens) << c.path;
        if (!f) {
            EXPECT_NE(errno, 0) << c.path;
        }
    }
}

}  // namespace
