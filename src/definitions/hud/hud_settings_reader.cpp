/*
 * Reads HUD.dat line by line and applies each line to the layout at once. A line is split at
 * spaces: the first word picks the branch, words 1 and 2 are the position, and words from 3 on are
 * extras of that keyword. The numbers are read through a small helper class that labels problems
 * for the log. When a keyword comes again, the later position replaces the earlier one, except
 * that "variable" and "text" lines add to lists.
 */
#include "definitions/hud/hud_settings_reader.h"

#include <limits>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"
#include "media/assets/hud_settings.h"

namespace {

// Positions are fractions of the window; outside 0 to 1 an element is partly or wholly off it.
constexpr NumberRange kOnWindow{0.0, 1.0};

// Number reader over the words of one line. It keeps references, so the words and the problem log
// must outlive it.
class HudLine {
public:
    HudLine(const Tokens& words, ContentProblems& problems) : words_(words), problems_(problems) {}

    // The keyword is escaped because it comes from the file and ends up in the log.
    sf::Vector2f Point() const
    {
        const std::string keyword = EscapedForLog(words_[0]);
        return {WordToFloat(words_[1], {problems_, keyword + " x", kOnWindow, "placed there all the same"}),
                WordToFloat(words_[2], {problems_, keyword + " y", kOnWindow, "placed there all the same"})};
    }
    bool Flag(int index) const
    {
        return WordToInt(words_[index], {problems_, EscapedForLog(words_[0]) + " flag"}) != 0;
    }
    float Seconds(int index) const
    {
        return WordToFloat(words_[index], {problems_, "foreground seconds", {0.0, kNoLimit}, "the images stay still"});
    }

private:
    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    const Tokens& words_;
    ContentProblems& problems_;
};

void ApplyLine(const Tokens& words, int count, HudSettings& hud, ContentProblems& problems)
{
    const std::string& keyword = words[0];
    const HudLine line(words, problems);
    if (keyword == "key1" || keyword == "key2" || keyword == "key3") {
        // The digit is the index: "key2" sets slot 2, and slot 0 is not written here.
        hud.keyPositions[keyword[3] - '0'] = line.Point();
    } else if (keyword == "hp") {
        hud.healthPosition = line.Point();
    } else if (keyword == "armour") {
        hud.armourPosition = line.Point();
        hud.armourHiddenAtZero = line.Flag(3);
    } else if (keyword == "ammo") {
        hud.ammoPosition = line.Point();
        // Four words are the keyword, x, y and the flag; a shorter line leaves the flag as it was.
        if (count >= 4)
            hud.ammoExcludesMagazine = line.Flag(3);
    } else if (keyword == "ammoIcon") {
        hud.ammoIconPosition = line.Point();
    } else if (keyword == "mag") {
        hud.magazinePosition = line.Point();
    } else if (keyword == "background") {
        hud.backgroundPosition = line.Point();
        if (count >= 4)
            hud.backgroundStretch = line.Flag(3);
    } else if (keyword == "foreground") {
        // One position serves all the foreground images.
        hud.foregroundPositions.fill(line.Point());
        const float seconds = line.Seconds(3);
        // Turns seconds into a rate: 0.5 gives 2. Anything below a thousandth gives 0, which
        // avoids a division by zero and also covers negative values and words without a number,
        // which read as 0.
        hud.foregroundSpeed = seconds < 0.001f ? 0.0f : 1.0f / seconds;
        if (count >= 5)
            hud.foregroundStretch = line.Flag(4);
    } else if (keyword == "variable") {
        // Name and position are added together, so the same index in both lists belongs to one
        // line.
        hud.variableNames.push_back(words[3]);
        hud.variablePositions.push_back(line.Point());
    } else if (keyword == "text") {
        // Just one word is taken, as the line was split at spaces; the position goes to the same
        // index.
        hud.texts.push_back(words[3]);
        hud.textPositions.push_back(line.Point());
    } else if (keyword == "status") {
        hud.statusPosition = line.Point();
        hud.statusAlignment = words[3];
    } else if (!keyword.empty()) {
        // An empty first word is a comment, an empty line or a line that starts with a space.
        problems.UnknownKeyword(keyword);
    }
}

}  // namespace

void LoadHudSettings(HudSettings& hud)
{
    Log("[Loading HUD settings]\n");
    ContentProblems problems("HUD.dat");
    DataText file;
    if (!file.Open(DataFolder + "HUD.dat")) {
        problems.InFile("missing; the heads-up display keeps its built-in layout");
        return;
    }
    std::string line;
    // Comments and empty lines are counted too, so the log names the true line of the file.
    for (int number = 1; file.ReadLine(line); ++number) {
        problems.AtLine(number);
        int count = 0;
        const Tokens words = Tokenize(CleanLine(line), ' ', count);
        ApplyLine(words, count, hud, problems);
    }
    Log("HUD settings were loaded successfully\n");
}
