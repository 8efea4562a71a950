/*
 * Checks the text form of the settings database: a first line with the entry count, then one line
 * per entry with a name and a value. FormatDatabase writes it, and it is read back either by
 * ReadDatabase from a string or by the Settings constructor from the file at kDatabasePath. The
 * cases cover a full round trip, older unquoted files, the count line and damaged text, where
 * problems go to the log and reading goes on.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/settings/database_file.h"
#include "core/settings/settings.h"
#include "support/files.h"

namespace {

Database ReadText(const std::string& text)
{
    std::istringstream in(text);
    Database database;
    ReadDatabase(in, database);
    return database;
}

TEST(Database, AnyNameAndValueButNulSurvivesAWriteAndARead)
{
    ScopedWorkDir dir;
    const Database written = {
        {"db.plain", "42"},
        {"db.empty", ""},
        {"db.spaced", "two words  and more"},
        {"db.quoted", "she said \"hi\""},
        {"db.path", "C:\\games\\save"},
        {"db.escaped", "a\\\"b"},
        {"db.trailing", "ends in \\"},
        {"db.lines", "first\nsecond"},
        {"db.cr", "x\r"},
        {"db.hash", "a#b"},
        {"db.two words #1", "name"},
        {"db.name ends in \\", "value"},
        {"db.bytes", "\xE9t\xE9 \x80\xFF\x01"},
        {"db.long", std::string(1000, 'k') + "\\"},
    };
    WriteFileBytes(kDatabasePath, FormatDatabase(written));
    // The constructor reads the file just written, so it must come after the write; it runs the
    // loading path as well as the parser.
    const Settings settings("Config.ini");
    EXPECT_EQ(settings.database, written);
    EXPECT_EQ(LogText(), "");
}

TEST(Database, OldUnquotedFilesStayReadable)
{
    const Database read =
        ReadText("4\r\ndb.a 1\r\ndb.name John Smith\r\ndb.b \"quoted value\"\r\ndb.c \"first#second\"\r\n");
    // An unquoted value ends at the first space, so "John Smith" gives "John". In a quoted value
    // without escapes '#' stands for a line break, and the carriage return at a line's end belongs
    // to no value.
    EXPECT_EQ(read,
              (Database{{"db.a", "1"}, {"db.name", "John"}, {"db.b", "quoted value"}, {"db.c", "first\nsecond"}}));
}

TEST(Database, CountLineDecidesHowManyLinesAreRead)
{
    EXPECT_TRUE(ReadText("0\ndb.a 1\n").empty());
    EXPECT_TRUE(ReadText("-2\ndb.a 1\n").empty());
    EXPECT_TRUE(ReadText("").empty());
    // An empty first line is not skipped in search of a count; nothing is read after it.
    EXPECT_TRUE(ReadText("\ndb.a 1\n").empty());
    EXPECT_EQ(ReadText("1\ndb.a 1\ndb.b 2\n"), (Database{{"db.a", "1"}}));
    // Leading space, a plus sign and words after the number do not spoil the count.
    EXPECT_EQ(ReadText(" +2 entries\ndb.a 1\ndb.a 2\n"), (Database{{"db.a", "2"}})) << "the later line wins";
}

TEST(Database, DamagedFilesAreLoggedAndLeaveNoStaleValues)
{
    ScopedWorkDir dir;
    EXPECT_TRUE(ReadText("many\ndb.a 1\n").empty());
    EXPECT_NE(LogText().find("[Database] Saves/db.txt: the first line \"many\" holds no entry count"),
              std::string::npos);

    // A one-word line right after a two-word line must not pick up the earlier value.
    EXPECT_EQ(ReadText("4\ndb.a some value\ndb.b\n\n"), (Database{{"db.a", "some"}, {"db.b", ""}}));
    // The count promises four lines and the text has three: "db.b" is kept with an empty value,
    // the blank line is dropped as nameless, and the fourth is reported as absent.
    EXPECT_NE(LogText().find("entry 2 \"db.b\" has no value"), std::string::npos);
    EXPECT_NE(LogText().find("entry 3 has no name"), std::string::npos);
    EXPECT_NE(LogText().find("holds 3 of the 4 entries it counts"), std::string::npos);

    // The number is too large for an integer, and the lines that are there are still read.
    EXPECT_EQ(ReadText("99999999999999999999999\ndb.a 1\n"), (Database{{"db.a", "1"}}));
}

TEST(Database, MissingFileLeavesTheDatabaseEmptyWithoutAMessage)
{
    ScopedWorkDir dir;
    const Settings settings("Config.ini");
    EXPECT_TRUE(settings.database.empty());
    EXPECT_EQ(LogText(), "");
}

}  // namespace
