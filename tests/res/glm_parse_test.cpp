// The model parse on its own, without GL: what it hands to its sink and in
// which order, where it stops, and that a damaged file never breaks the
// order the loader relies on (a list begun is ended, once).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "base/text.h"
#include "res/glm_parse.h"

namespace {

using Events = std::vector<std::string>;

// Writes down every piece as "line what", texture names starting with
// "missing" do not load, and it refuses the block or section it is told to.
class RecordingSink : public GlmSink {
public:
    void Problem(uint32_t line, const std::string& text) override { Add(line, "problem" + utf8FromCp1250(text)); }
    void FileAccepted() override { events.push_back("accepted"); }
    bool Texture(uint32_t line, const std::string& name) override {
        Add(line, "texture " + name);
        return name.rfind("missing", 0) != 0;
    }
    bool BeginBlock(bool frames, uint32_t count, uint32_t lists) override {
        events.push_back(std::string(frames ? "frames " : "models ") + std::to_string(count) + " in " +
                         std::to_string(lists));
        return !(frames ? refuseFrames : refuseModels);
    }
    bool BeginSection(bool frames, uint32_t index) override {
        events.push_back(std::string(frames ? "FRAME " : "MODEL ") + std::to_string(index));
        return int64_t(index) != refuseSection;
    }
    void Command(uint32_t line, const GlmCommand& c) override { Add(line, std::string(c.name)); }
    void EndSection(bool complete) override { events.push_back(complete ? "end" : "end cut"); }
    void EndBlock(bool complete) override { events.push_back(complete ? "block end" : "block end cut"); }

    void Add(uint32_t line, const std::string& what) { events.push_back(std::to_string(line) + " " + what); }

    Events events;
    bool refuseModels = false, refuseFrames = false;
    int64_t refuseSection = -1;
};

GlmStop Parse(const std::string& text, GlmSink& sink, GlmHeader& header) {
    LineReader in(text, kGlmLines);
    return ParseGlm(in, "m.glm", header, sink);
}

const std::string kModel =
    "GLM 1\nHEADER\nTEXCOUNT 2\nLISTCOUNT 2\nANIMATION 1\nEND HEADER\n"           // 1-6
    "ANIMHEADER\nFRAMECOUNT 1\nEND ANIMHEADER\n"                                  // 7-9
    "TEXLIST\nred.tga\nmissing.tga\nEND TEXLIST\n"                                // 10-13
    "# part 0\nMODEL 0\nglBindTexture(2)\nglBegin(GL_TRIANGLES)\nglVertex3(0,0,0)\nglEnd()\nEND MODEL\n"  // 14-20
    "MODEL 1\n\nglCallList(0)\nglvertex3(1,2,3)\nEND MODEL\n"                     // 21-25
    "FRAME 0\nglCallList(1)\nEND FRAME\nEND GLM\n";                               // 26-29

TEST(ParseGlm, HandsOverEachPieceWithItsLineInTheOrderOfTheFile) {
    RecordingSink sink;
    GlmHeader header;
    EXPECT_EQ(Parse(kModel, sink, header), GlmStop::None);
    EXPECT_EQ(sink.events, (Events{
        "accepted",
        "11 texture red.tga",
        "12 texture missing.tga",
        "12 problem ): Błąd przy ładowaniu tekstury!",
        "models 2 in 2",
        "MODEL 0",
        "16 problem ): Błędny parametr polecenia: glBindTexture",  // past the table of two
        "17 glBegin", "18 glVertex3", "19 glEnd",
        "end",
        "MODEL 1",
        "23 glCallList",
        "24 problem ): Błędne, lub z niewłaściwymi parametrami polecenie: glvertex3, oryginalny ciąg: glvertex3(1,2,3)",
        "end",
        "block end",
        "frames 1 in 1",
        "FRAME 0",
        "27 glCallList",
        "end",
        "block end",
    }));
    EXPECT_EQ(header.version, 1);
    EXPECT_EQ(header.textureCount, 2u);
    EXPECT_EQ(header.modelCount, 2u);
    EXPECT_TRUE(header.animated);
    EXPECT_EQ(header.frameCount, 1u);
}

// The loader keeps what the header did not reach, and frees what it built
// only when the texture list or the sections failed, so where the parse
// stops and what it set of the header must both be exact.
TEST(ParseGlm, WhereItStopsAndWhatItSetOfTheHeader) {
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const GlmHeader before{-7, 7, 7, false, 7};
    struct Case {
        const char* name;
        std::string text;
        GlmStop stop;
        GlmHeader header;
        uint32_t lastLine;  // of the last problem
    } cases[] = {
        {"empty file", "", GlmStop::FirstLine, before, 1},
        {"version 101", replace(kModel, "GLM 1", "GLM 101"), GlmStop::FirstLine, {101, 7, 7, false, 7}, 1},
        {"TEXCOUNT", replace(kModel, "TEXCOUNT 2", "TEXCOUNT"), GlmStop::Header, {1, 7, 7, false, 7}, 3},
        {"LISTCOUNT", replace(kModel, "LISTCOUNT", "LISTS"), GlmStop::Header, {1, 2, 7, false, 7}, 4},
        {"ANIMATION", replace(kModel, "ANIMATION 1", "ANIMATION x"), GlmStop::Header, {1, 2, 2, false, 7}, 5},
        {"END HEADER", replace(kModel, "END HEADER", "END"), GlmStop::Header, {1, 2, 2, true, 7}, 6},
        {"FRAMECOUNT", replace(kModel, "FRAMECOUNT 1", "FRAMECOUNT"), GlmStop::Header, {1, 2, 2, true, 7}, 8},
        {"TEXLIST", replace(kModel, "TEXLIST\n", ""), GlmStop::Textures, {1, 2, 2, true, 1}, 10},
        {"cut in the texture list", kModel.substr(0, kModel.find("missing")), GlmStop::Textures, {1, 2, 2, true, 1}, 11},
        {"MODEL out of order", replace(kModel, "MODEL 1", "MODEL 2"), GlmStop::Sections, {1, 2, 2, true, 1}, 21},
        {"cut in a body", kModel.substr(0, kModel.find("END MODEL")), GlmStop::Sections, {1, 2, 2, true, 1}, 19},
        {"FRAME out of order", replace(kModel, "FRAME 0", "FRAME 1"), GlmStop::Sections, {1, 2, 2, true, 1}, 26},
        {"no END GLM", replace(kModel, "END GLM", "END"), GlmStop::End, {1, 2, 2, true, 1}, 29},
        {"a part calling itself twice", replace(kModel, "glCallList(0)", "glCallList(1)\nglCallList(1)"),
         GlmStop::Sections, {1, 2, 2, true, 1}, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        GlmHeader header = before;
        EXPECT_EQ(Parse(c.text, sink, header), c.stop);
        EXPECT_EQ(header.version, c.header.version);
        EXPECT_EQ(header.textureCount, c.header.textureCount);
        EXPECT_EQ(header.modelCount, c.header.modelCount);
        EXPECT_EQ(header.animated, c.header.animated);
        EXPECT_EQ(header.frameCount, c.header.frameCount);
        auto last = std::find_if(sink.events.rbegin(), sink.events.rend(),
                                 [](const std::string& e) { return e.find(" problem ") != std::string::npos; });
        ASSERT_NE(last, sink.events.rend());
        EXPECT_EQ(last->substr(0, last->find(' ')), std::to_string(c.lastLine)) << *last;
    }
}

TEST(ParseGlm, ASinkThatRefusesAListStopsTheParseThere) {
    struct Case {
        const char* name;
        bool refuseModels, refuseFrames;
        int64_t refuseSection;
        Events tail;  // the events from the refusal on
    } cases[] = {
        {"the MODEL block", true, false, -1, {"models 2 in 2"}},
        {"the FRAME block", false, true, -1, {"frames 1 in 1"}},
        {"a section", false, false, 1, {"MODEL 1", "block end cut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        sink.refuseModels = c.refuseModels;
        sink.refuseFrames = c.refuseFrames;
        sink.refuseSection = c.refuseSection;
        GlmHeader header;
        EXPECT_EQ(Parse(kModel, sink, header), GlmStop::Sections);
        ASSERT_GE(sink.events.size(), c.tail.size());
        EXPECT_EQ(Events(sink.events.end() - ptrdiff_t(c.tail.size()), sink.events.end()), c.tail);
    }
}

// What the loader builds on: a section begun is ended before anything
// else begins, a block begun (and not refused) is ended once, a section's
// index stays below the lists the file can fill, lines never go back, and
// only a whole file reads to its end.
TEST(ParseGlm, DamagedFilesKeepTheOrderTheLoaderBuildsOn) {
    class OrderSink : public GlmSink {
    public:
        void Problem(uint32_t line, const std::string&) override { Line(line); }
        bool Texture(uint32_t line, const std::string&) override {
            Line(line);
            EXPECT_FALSE(inBlock);
            return true;
        }
        bool BeginBlock(bool, uint32_t count, uint32_t blockLists) override {
            EXPECT_FALSE(inBlock);
            EXPECT_LE(blockLists, count);
            inBlock = true;
            lists = blockLists;
            return true;
        }
        bool BeginSection(bool, uint32_t index) override {
            EXPECT_TRUE(inBlock && !inSection);
            EXPECT_LT(index, lists);
            inSection = true;
            return true;
        }
        void Command(uint32_t line, const GlmCommand&) override {
            Line(line);
            EXPECT_TRUE(inSection);
        }
        void EndSection(bool) override {
            EXPECT_TRUE(inSection);
            inSection = false;
        }
        void EndBlock(bool) override {
            EXPECT_TRUE(inBlock && !inSection);
            inBlock = false;
        }
        void Line(uint32_t line) {
            EXPECT_GE(line, last);
            EXPECT_GE(line, 1u);
            last = line;
        }
        bool inBlock = false, inSection = false;
        uint32_t lists = 0, last = 0;
    };
    auto parse = [](const std::string& text) {
        OrderSink sink;
        GlmHeader header;
        const GlmStop stop = Parse(text, sink, header);
        EXPECT_FALSE(sink.inBlock || sink.inSection);
        return stop;
    };
    for (size_t cut = 0; cut < kModel.size(); ++cut) {
        SCOPED_TRACE(cut);
        // The last line feed is all a file may lose and still load.
        EXPECT_EQ(parse(kModel.substr(0, cut)) == GlmStop::None, cut + 1 == kModel.size());
    }
    // The model cut anywhere and followed by bytes from the file's own
    // alphabet, which reach deeper than random bytes would.
    const char alphabet[] = "\n \t()#,GLMODELFRAMEND0123-";
    uint32_t seed = 2024;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 200; ++round) {
        std::string text = kModel.substr(0, next() % kModel.size());
        const size_t junk = next() % 300;
        for (size_t i = 0; i < junk; ++i) text += alphabet[next() % (sizeof alphabet - 1)];
        parse(text);
    }
}

}  // namespace
