#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "base/my_ini_file.h"
#include "support/fixtures.h"

namespace {

class MyIniFileTest : public EngineTest {
protected:
    // Texts of the log after the title line.
    std::vector<std::string> Lines() {
        auto t = LogTexts();
        t.erase(t.begin());
        return t;
    }
    std::string NoEquals(const std::string& file, const std::string& line) {
        return "[!]MYINIFILE( " + file + CP(" ): Błąd, brak znaku równości: ") + line;
    }
    std::string Summary(const std::string& file, int values, int errors) {
        return "[R]MYINIFILE( " + file + CP(" ): Zakończono parsowanie pliku: ") + file + ", odczytano " +
               std::to_string(values) + CP(" wartości, przy ") + std::to_string(errors) + CP(" błędach.");
    }
};

TEST_F(MyIniFileTest, MissingFileNamesTheHyphenAndGivesDefaults) {
    {
        MyIniFile ini;
        EXPECT_FALSE(ini.Load("config.ini"));
        EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 640);
        EXPECT_TRUE(ini.GetBool("SPECIAL", "SMOKE", true));
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{
                           "[!]MYINIFILE( - ): " + CP("Ścieżka niewłaściwa lub plik nie istnieje: ") + "config.ini"});
}

TEST_F(MyIniFileTest, EmptyPathIsRefused) {
    MyIniFile ini;
    EXPECT_FALSE(ini.Load(""));
    EXPECT_EQ(Lines(), std::vector<std::string>{"[!]MYINIFILE( - ): " + CP("Pusty ciąg znaków.")});
}

TEST_F(MyIniFileTest, CompleteFileGivesFiveValuesAndNoErrors) {
    WriteFile("config.ini",
              "[GRAPHIC]\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=1\n[SPECIAL]\nMAXCOUNT=40\nSMOKE=0\n");
    MyIniFile ini;
    ASSERT_TRUE(ini.Load("config.ini"));
    EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 800);
    EXPECT_EQ(ini.GetInt("GRAPHIC", "HEIGHT", 480), 600);
    EXPECT_TRUE(ini.GetBool("GRAPHIC", "FULLSCREEN", false));
    EXPECT_EQ(ini.GetInt("SPECIAL", "MAXCOUNT", 0), 40);
    EXPECT_FALSE(ini.GetBool("SPECIAL", "SMOKE", true));
    ini.Close();
    ini.Close();  // the summary is written once
    EXPECT_EQ(Lines(), std::vector<std::string>{Summary("config.ini", 5, 0)});
}

TEST_F(MyIniFileTest, BlankLineInSectionIsCountedForEveryLookupPassingIt) {
    WriteFile("config.ini", "[GRAPHIC]\nWIDTH=800\n\nHEIGHT=600\nFULLSCREEN=0\n");
    MyIniFile ini;
    ASSERT_TRUE(ini.Load("config.ini"));
    EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 1), 800);
    EXPECT_EQ(ini.GetInt("GRAPHIC", "HEIGHT", 1), 600);
    EXPECT_FALSE(ini.GetBool("GRAPHIC", "FULLSCREEN", true));
    ini.Close();
    EXPECT_EQ(Lines(), (std::vector<std::string>{NoEquals("config.ini", ""), NoEquals("config.ini", ""),
                                                 Summary("config.ini", 3, 2)}));
}

TEST_F(MyIniFileTest, ValuesConvertLikeAtoi) {
    struct Case {
        const char* line;
        int32_t asInt;
        bool asBool;
    };
    const Case cases[] = {
        {"K=true", 0, false}, {"K=1", 1, true},     {"K=800abc", 800, true}, {"K=", 0, false},
        {"K=-1", -1, true},   {"K=2", 2, true},     {"K= 12", 12, true},     {"K=a=b", 0, false},
    };
    for (const Case& c : cases) {
        WriteFile("c.ini", std::string("[S]\n") + c.line + "\n");
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("c.ini"));
        EXPECT_EQ(ini.GetInt("S", "K", 99), c.asInt) << c.line;
        EXPECT_EQ(ini.GetBool("S", "K", !c.asBool), c.asBool) << c.line;
    }
}

TEST_F(MyIniFileTest, WhereTheKeyIsFound) {
    struct Case {
        const char* file;
        int32_t width;
        int errors;
    };
    const Case cases[] = {
        // CR LF line ends read like LF.
        {"[GRAPHIC]\r\nHEIGHT=600\r\nWIDTH=800\r\n", 800, 0},
        // Headers and keys match exactly: outside any section, lower case,
        // a blank after the header, a blank before "=".
        {"WIDTH=1\n[graphic]\nWIDTH=2\n[GRAPHIC] \nWIDTH=3\n[GRAPHIC]\nWIDTH =4\n", 640, 0},
        // Found in the first of two sections.
        {"[GRAPHIC]\nWIDTH=1\n[GRAPHIC]\nWIDTH=2\n", 1, 0},
        // Only in the second, another section between: found, after the
        // header that ended the first one was counted.
        {"[GRAPHIC]\nHEIGHT=5\n[SPECIAL]\nSMOKE=1\n[GRAPHIC]\nWIDTH=2\n", 2, 1},
        // The second header directly ends the first section: it is consumed.
        {"[GRAPHIC]\nHEIGHT=5\n[GRAPHIC]\nWIDTH=2\n", 640, 1},
        // Missing from the last section: default, no error.
        {"[SPECIAL]\nSMOKE=1\n[GRAPHIC]\nHEIGHT=5\n", 640, 0},
    };
    for (const Case& c : cases) {
        WriteFile("config.ini", c.file);
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), c.width) << c.file;
        EXPECT_EQ(ini.errorCount, c.errors) << c.file;
    }
}

// Every lookup scans the file from its start again: a small file is kept in
// the reader's buffer, a larger one read anew. Either way the answers and
// the counts are the same however often and in whatever order they come.
TEST_F(MyIniFileTest, RepeatedLookupsInASmallAndALargeFile) {
    for (size_t padLines : {size_t(0), size_t(2000)}) {
        std::string pad;
        for (size_t i = 0; i < padLines; ++i) pad += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        WriteFile("config.ini", "[GRAPHIC]\nWIDTH=800\n[PAD]\n" + pad + "[SPECIAL]\nSMOKE=0\n");
        SCOPED_TRACE(padLines);
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(ini.GetInt("SPECIAL", "SMOKE", 1), 0);
            EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 800);
            EXPECT_EQ(ini.GetInt("SPECIAL", "MAXCOUNT", 7), 7);
            if (padLines > 0) {
                EXPECT_EQ(ini.GetInt("PAD", "K1999", 0), 1999);
            }
        }
        EXPECT_EQ(ini.valuesRead, padLines > 0 ? 9 : 6);
        EXPECT_EQ(ini.errorCount, 0);
    }
}

TEST_F(MyIniFileTest, LongLineIsReadIn511BytePieces) {
    // 600 bytes: the first 511 hold "PAD=...", the remaining 89 a key of its own.
    std::string first = "PAD=" + std::string(507, 'p');
    std::string rest = "WIDTH=1234" + std::string(79, 'x');
    ASSERT_EQ(first.size() + rest.size(), 600u);
    WriteFile("config.ini", "[GRAPHIC]\n" + first + rest + "\n");
    MyIniFile ini;
    ASSERT_TRUE(ini.Load("config.ini"));
    EXPECT_EQ(ini.ReadLine(), "[GRAPHIC]");
    EXPECT_EQ(ini.ReadLine(), first);
    EXPECT_EQ(ini.ReadLine(), rest);
    EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 1234);
}

// Where the 511-byte read boundary meets the line end. A CR LF pair is one
// line end even when its CR is the 511th byte; a line of 511 bytes before
// its LF fills the buffer, so that LF comes alone as an empty line, in an
// LF file and a CR LF file alike.
TEST_F(MyIniFileTest, LineEndOnTheReadBoundary) {
    const std::string pad510 = "PAD=" + std::string(506, 'p');
    const std::string pad511 = pad510 + "p";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> lines;
        int errors;
    } cases[] = {
        {"cr lf split by the boundary", "[GRAPHIC]\r\n" + pad510 + "\r\nWIDTH=800\r\n", {"[GRAPHIC]", pad510, "WIDTH=800"}, 0},
        {"cr lf split at the end of the file", "[GRAPHIC]\r\nWIDTH=800\r\n" + pad510 + "\r\n",
         {"[GRAPHIC]", "WIDTH=800", pad510}, 0},
        {"511 bytes then lf", "[GRAPHIC]\n" + pad511 + "\nWIDTH=800\n", {"[GRAPHIC]", pad511, "", "WIDTH=800"}, 1},
        {"511 bytes then cr lf", "[GRAPHIC]\r\n" + pad511 + "\r\nWIDTH=800\r\n",
         {"[GRAPHIC]", pad511, "", "WIDTH=800"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("config.ini", c.file);
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        for (const std::string& line : c.lines) EXPECT_EQ(ini.ReadLine(), line);
        EXPECT_EQ(ini.ReadLine(), "");
        EXPECT_EQ(ini.GetInt("GRAPHIC", "WIDTH", 640), 800);
        EXPECT_EQ(ini.errorCount, c.errors);
    }
}

TEST_F(MyIniFileTest, LoadingAnotherFileClosesTheFirst) {
    WriteFile("a.ini", "[S]\nK=1\n");
    WriteFile("b.ini", "[S]\nK=2\n");
    MyIniFile ini;
    ASSERT_TRUE(ini.Load("a.ini"));
    ini.GetInt("S", "K", 0);
    ASSERT_TRUE(ini.Load("b.ini"));
    EXPECT_EQ(ini.GetInt("S", "K", 0), 2);
    EXPECT_FALSE(ini.Load("missing.ini"));  // still names b.ini, leaves it closed
    EXPECT_FALSE(ini.isOpen);
    EXPECT_EQ(ini.GetInt("S", "K", 7), 7);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Summary("a.ini", 1, 0));
    EXPECT_EQ(lines[1], Summary("b.ini", 1, 0));
    EXPECT_EQ(lines[2], "[!]MYINIFILE( b.ini ): " + CP("Ścieżka niewłaściwa lub plik nie istnieje: ") +
                            "missing.ini");
}

TEST_F(MyIniFileTest, RandomBytesNeverCrash) {
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(rng() % 3000, '\0');
        for (char& b : bytes) b = static_cast<char>(rng() % 256);
        if (round % 2) bytes = "[GRAPHIC]\n" + bytes;
        WriteFile("config.ini", bytes);
        size_t before = LogTexts().size();
        MyIniFile ini;
        ASSERT_TRUE(ini.Load("config.ini"));
        ini.GetInt("GRAPHIC", "WIDTH", 640);
        ini.GetBool("SPECIAL", "SMOKE", true);
        // Every counted error has its own log line. (Lines holding a line
        // feed byte of their own cannot occur: lines end there.)
        EXPECT_EQ(LogTexts().size() - before, size_t(ini.errorCount)) << "round " << round;
    }
}

} // namespace
