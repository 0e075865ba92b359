/*
 * Checks upper and lower case mapping of UTF-8 captions, from whole strings down to single code
 * points. The table rows run through ToUpper, ToLower and Apply, while the alphabet tests walk
 * letter pairs through UpperOf and LowerOf. The remaining tests cover what must survive a change
 * of case: markup, placeholders and bytes that are not valid UTF-8.
 */
#include "localisation/CaseMapping.h"

#include <gtest/gtest.h>

#include <string>

using MultiLanguage::CaseFormat;
using MultiLanguage::CaseMapping;

namespace {

// Both results are written out because mapping does not always reverse: "Straße" becomes
// "STRASSE", which no longer shows where the sharp s stood.
struct CaseRow {
    const char* script;
    std::string text;
    std::string upper;
    std::string lower;
};

// Captions of the languages we ship, and letters where a byte-wise or one-to-one mapping
// goes wrong.
const CaseRow ROWS[] = {
    {"ascii", "Next Level 12", "NEXT LEVEL 12", "next level 12"},
    {"german sharp s", "Straße", "STRASSE", "straße"},
    {"german umlauts", "Ärger über Öl", "ÄRGER ÜBER ÖL", "ärger über öl"},
    {"capital sharp s", "ẞ", "ẞ", "ß"},
    {"french", "Élève à l’œuvre, déjà prête", "ÉLÈVE À L’ŒUVRE, DÉJÀ PRÊTE", "élève à l’œuvre, déjà prête"},
    {"y diaeresis leaves latin-1", "ÿ", "Ÿ", "ÿ"},
    {"portuguese and spanish", "Ação, año, Pingüino", "AÇÃO, AÑO, PINGÜINO", "ação, año, pingüino"},
    {"indonesian", "Permainan Baru", "PERMAINAN BARU", "permainan baru"},
    {"latin extended-a", "łódź şţ", "ŁÓDŹ ŞŢ", "łódź şţ"},
    {"dotted capital i lowers to i + dot", "İ", "İ", "i\u0307"},
    {"dotless i uppers to I", "ı", "I", "ı"},
    {"russian", "Лучший счёт", "ЛУЧШИЙ СЧЁТ", "лучший счёт"},
    {"russian capitals", "РЕКОРД", "РЕКОРД", "рекорд"},
    {"ukrainian and belarusian", "їжак ґанок є і ў", "ЇЖАК ҐАНОК Є І Ў", "їжак ґанок є і ў"},
    {"vietnamese e circumflex acute", "ế", "Ế", "ế"},
    {"vietnamese caption", "Chơi tiếp", "CHƠI TIẾP", "chơi tiếp"},
    {"vietnamese horn and stroke", "Được ưa thích đấy", "ĐƯỢC ƯA THÍCH ĐẤY", "được ưa thích đấy"},
    {"vietnamese dot below and hook", "Kỷ lục ạ ỵ", "KỶ LỤC Ạ Ỵ", "kỷ lục ạ ỵ"},
    {"greek", "σοφία", "ΣΟΦΊΑ", "σοφία"},
    {"full-width latin", "ＡＢｃ", "ＡＢＣ", "ａｂｃ"},
    {"cjk and digits unchanged", "ゲーム開始 한국어 继续 123", "ゲーム開始 한국어 继续 123",
     "ゲーム開始 한국어 继续 123"},
    {"no-break space and emoji", "Bravo\u00a0! 🎉", "BRAVO\u00a0! 🎉", "bravo\u00a0! 🎉"},
};

class CaseMappingRows : public testing::TestWithParam<CaseRow> {};

TEST_P(CaseMappingRows, UpperAndLower) {
    const CaseRow& r = GetParam();
    EXPECT_EQ(CaseMapping::ToUpper(r.text), r.upper);
    EXPECT_EQ(CaseMapping::ToLower(r.text), r.lower);
    // The rows hold no markup, so Apply must agree with the plain mappings, and Normal must return
    // the text untouched.
    EXPECT_EQ(CaseMapping::Apply(r.text, CaseFormat::UpperCase), r.upper);
    EXPECT_EQ(CaseMapping::Apply(r.text, CaseFormat::LowerCare), r.lower);
    EXPECT_EQ(CaseMapping::Apply(r.text, CaseFormat::Normal), r.text);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CaseMappingRows, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<CaseRow>& row) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and they must be unique. "y diaeresis leaves latin-1" becomes
                             // "y_diaeresis_leaves_latin_1", so two labels must not differ only in
                             // spaces or punctuation.
                             std::string name;
                             for (char c : std::string(row.param.script))
                                 name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
                             return name;
                         });

TEST(CaseMapping, EveryLetterOfTheVietnameseAlphabetMapsToItsPair) {
    // Lower and upper rows of the full Vietnamese letter set, tone marks included.
    const std::u32string lower =
        U"aàảãáạăằẳẵắặâầẩẫấậbcdđeèẻẽéẹêềểễếệghiìỉĩíịklmnoòỏõóọôồổỗốộơờởỡớợpqrstuùủũúụưừửữứựvxyỳỷỹýỵ";
    const std::u32string upper =
        U"AÀẢÃÁẠĂẰẲẴẮẶÂẦẨẪẤẬBCDĐEÈẺẼÉẸÊỀỂỄẾỆGHIÌỈĨÍỊKLMNOÒỎÕÓỌÔỒỔỖỐỘƠỜỞỠỚỢPQRSTUÙỦŨÚỤƯỪỬỮỨỰVXYỲỶỸÝỴ";
    // Both strings hold one code point per letter, so equal sizes let a single index pair them; a
    // letter missing from one row would shift every later pair.
    ASSERT_EQ(lower.size(), upper.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // The expected value is a string of one code point because a mapping may yield more than
        // one character, as with the sharp s above.
        EXPECT_EQ(CaseMapping::UpperOf(lower[i]), std::u32string(1, upper[i])) << "letter " << i;
        EXPECT_EQ(CaseMapping::LowerOf(upper[i]), std::u32string(1, lower[i])) << "letter " << i;
    }
}

TEST(CaseMapping, EveryRussianLetterMapsToItsPair) {
    // The 32 letters from а to я are contiguous in Unicode, with their capitals exactly 0x20
    // below. The letter ё lies outside that run at another distance, so it is checked on its own
    // after the loop.
    for (char32_t c = U'а'; c <= U'я'; ++c) {
        EXPECT_EQ(CaseMapping::UpperOf(c), std::u32string(1, c - 0x20));
        EXPECT_EQ(CaseMapping::LowerOf(c - 0x20), std::u32string(1, c));
    }
    EXPECT_EQ(CaseMapping::UpperOf(U'ё'), U"Ё");
    EXPECT_EQ(CaseMapping::LowerOf(U'Ё'), U"ё");
}

TEST(CaseMapping, MarkupAndPlaceholdersKeepTheirCase) {
    EXPECT_EQ(CaseMapping::Apply("You on place ${place}", CaseFormat::UpperCase), "YOU ON PLACE ${place}");
    // Only the tags are kept; the words between an opening and a closing tag still change case.
    EXPECT_EQ(CaseMapping::Apply("Read the <a href=privacy>privacy policy</a>.", CaseFormat::UpperCase),
              "READ THE <a href=privacy>PRIVACY POLICY</a>.");
    EXPECT_EQ(CaseMapping::Apply("Hint for [coin] {0}", CaseFormat::UpperCase), "HINT FOR [coin] {0}");
    EXPECT_EQ(CaseMapping::Apply("<color=#FFD627>Gelb</color> ${Red}", CaseFormat::LowerCare),
              "<color=#FFD627>gelb</color> ${Red}");
    EXPECT_EQ(CaseMapping::Apply("Connect to ${Google Play}!", CaseFormat::UpperCase),
              "CONNECT TO ${Google Play}!");
    // Brackets that do not close on the line are ordinary text.
    EXPECT_EQ(CaseMapping::Apply("a < b and c > d", CaseFormat::UpperCase), "A < B AND C > D");
    EXPECT_EQ(CaseMapping::Apply("<3 <b>bold</b>", CaseFormat::UpperCase), "<3 <b>BOLD</b>");
    // The line break keeps the two brackets from forming a pair, so y and z are raised like other
    // text.
    EXPECT_EQ(CaseMapping::Apply("x [y\nz]", CaseFormat::UpperCase), "X [Y\nZ]");
    EXPECT_EQ(CaseMapping::Apply("cost $5 {", CaseFormat::UpperCase), "COST $5 {");
}

TEST(CaseMapping, MalformedUtf8IsCopiedThrough) {
    // Three kinds of damage: 0xff, which never occurs in UTF-8; 0xc3, a lead byte followed by "("
    // instead of a continuation byte; and a three-byte sequence cut off at the end. The letters
    // between them, é included, must still be mapped. The pieces are joined separately because a
    // hex escape would otherwise swallow a following letter such as "c".
    const std::string bad = std::string("ab") + '\xff' + "c" + '\xc3' + "\x28" + "é" + '\xe1' + '\xbb';
    const std::string expected = std::string("AB") + '\xff' + "C" + '\xc3' + "\x28" + "É" + '\xe1' + '\xbb';
    EXPECT_EQ(CaseMapping::ToUpper(bad), expected);
    // An over-long encoding of '/' is not decoded into a letter of its own.
    const std::string overlong = std::string("\xc0\xaf") + "a";
    EXPECT_EQ(CaseMapping::ToUpper(overlong), std::string("\xc0\xaf") + "A");
    EXPECT_EQ(CaseMapping::ToUpper(""), "");
}

}  // namespace
