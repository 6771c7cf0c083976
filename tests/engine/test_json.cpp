/*
 * Checks how JSON text is read into plain structs and written back. A struct lists its members in
 * a Fields template, and the same list serves both directions. Reading has two kinds of failure:
 * text that does not parse, or has the wrong kind of value at the top, leaves the target
 * untouched, while a wrong value inside a good document is named in badFields and the rest is
 * still read. Item has one member of each supported kind, and tables of cases run both kinds of
 * failure against it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Json.h"

using engine::Color;
using engine::FromJson;
using engine::ToJson;
using engine::Vector2;
using engine::Vector3;

namespace {

// The defaults are not zero or empty, so a member that kept its default can be told from one that
// was cleared.
struct Inner {
    int a = 1;
    std::string s = "in";
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("s", s);
    }
    bool operator==(const Inner&) const = default;
};

// The gap before C shows that an enum is stored by its value and not by its position: C is written
// as 5.
enum class Kind { A = 0, B = 1, C = 5 };

struct Item {
    int type = 0;
    float x = 0;
    double d = 0;
    bool flag = false;
    std::string name;
    std::vector<int> arms;
    Inner inner;
    std::vector<Inner> list;
    Kind kind = Kind::A;
    Vector2 v2{0, 0};
    Vector3 v3{0, 0, 0};
    Color color;
    std::map<std::string, int> counts;
    unsigned u = 0;
    long long big = 0;
    std::vector<std::vector<float>> grid;

    template <class V>
    void Fields(V& v) {
        // The order of these calls sets the order of the written members and also of the entries
        // in badFields, whatever the order in the text.
        v("type", type);
        v("x", x);
        v("d", d);
        v("flag", flag);
        v("name", name);
        v("arms", arms);
        v("inner", inner);
        v("list", list);
        v("kind", kind);
        v("v2", v2);
        v("v3", v3);
        v("color", color);
        v("counts", counts);
        v("u", u);
        v("big", big);
        v("grid", grid);
    }
    bool operator==(const Item&) const = default;
};

// An item far from the defaults, to see that a failed read leaves it alone.
Item Sentinel() {
    Item it;
    it.type = 77;
    it.x = 7.5f;
    it.name = "keep";
    it.arms = {7, 7};
    it.inner = {7, "seven"};
    it.list = {{7, "x"}};
    it.kind = Kind::C;
    it.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    it.counts = {{"k", 7}};
    return it;
}

TEST(Json, MissingFieldsKeepTheirDefaultsAndUnknownFieldsAreIgnored) {
    Item item;
    // The unknown member holds a list with an object in it, and the reader has to pass over all of
    // it to reach "inner".
    auto r = FromJson(R"({"type": 3, "unknown": [1, {"x": 2}], "inner": {"s": "set"}})", item);
    EXPECT_TRUE(r);
    EXPECT_TRUE(r.parsed);
    EXPECT_TRUE(r.error.empty());
    Item expected;
    expected.type = 3;
    expected.inner.s = "set";  // inner.a keeps its default of 1
    EXPECT_EQ(item, expected);

    Item fromEmpty = Sentinel();
    EXPECT_TRUE(FromJson("{}", fromEmpty));
    // A missing member keeps what the target held before the call, which need not be the default
    // of its type.
    EXPECT_EQ(fromEmpty, Sentinel());
}

// One row of the table: a text, the paths expected in badFields in Fields order, and a check of
// the resulting item. An empty path list means that the text must be accepted in full.
struct WrongTypeCase {
    const char* name;
    const char* text;  // each text also sets "d": 9.5, which must still be read
    std::vector<std::string> badFields;
    std::function<void(const Item&)> check;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.name; }

class JsonWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(JsonWrongType, KeepsTheDefaultNamesTheFieldAndReadsTheRest) {
    const auto& c = GetParam();
    Item item;
    auto r = FromJson(c.text, item);
    // ok and parsed answer different questions: here the text parsed in every case, yet ok is
    // false as soon as one member could not be read.
    EXPECT_EQ(r.ok, c.badFields.empty());
    EXPECT_TRUE(r.parsed);
    EXPECT_EQ(r.badFields, c.badFields);
    for (const auto& f : c.badFields) EXPECT_NE(r.error.find(f), std::string::npos) << r.error;
    EXPECT_EQ(item.d, 9.5);
    c.check(item);
}


// Paths use a dot for members and map keys and brackets for list indexes counted from zero, as in
// "list[1].a", "counts.b" and "grid[2][1]".
INSTANTIATE_TEST_SUITE_P(
    Table, JsonWrongType,
    ::testing::Values(
        WrongTypeCase{"StringForInt", R"({"type": "3", "d": 9.5, "name": "n"})", {"type"},
                      [](const Item& i) {
                          EXPECT_EQ(i.type, 0);
                          EXPECT_EQ(i.name, "n");
                      }},
        WrongTypeCase{"FractionForInt", R"({"type": 3.5, "d": 9.5})", {"type"},
                      [](const Item& i) { EXPECT_EQ(i.type, 0); }},
        WrongTypeCase{"WholeFloatForIntIsAccepted", R"({"type": 3.0, "big": -2e15, "u": 4.0, "d": 9.5})", {},
                      [](const Item& i) {
                          // A number written with a point or an exponent still fits an integer if
                          // it has no fraction: 3.0 and -2e15 are read, while 3.5 in the case
                          // above is refused.
                          EXPECT_EQ(i.type, 3);
                          EXPECT_EQ(i.big, -2000000000000000LL);
                          EXPECT_EQ(i.u, 4u);
                      }},
        WrongTypeCase{"IntOutOfRange", R"({"type": 2147483648, "u": -1, "d": 9.5, "big": 9223372036854775807})",
                      {"type", "u"},
                      [](const Item& i) {
                          // 2147483648 is one more than the largest int and -1 does not fit an
                          // unsigned, so both members stay as they were with no wrapping. The
                          // largest long long is still read exactly.
                          EXPECT_EQ(i.type, 0);
                          EXPECT_EQ(i.u, 0u);
                          EXPECT_EQ(i.big, LLONG_MAX);
                      }},
        WrongTypeCase{"FloatOutOfRange", R"({"x": 1e39, "d": 9.5})", {"x"},
                      [](const Item& i) { EXPECT_EQ(i.x, 0.0f); }},
        WrongTypeCase{"IntForBoolAndStringForFloat", R"({"flag": 1, "x": "1.5", "d": 9.5})", {"x", "flag"},
                      [](const Item& i) {
                          // The text has "flag" first, but the expected paths start with "x"
                          // because Fields visits x first.
                          EXPECT_FALSE(i.flag);
                          EXPECT_EQ(i.x, 0.0f);
                      }},
        WrongTypeCase{"NullCountsAsWrong", R"({"name": null, "d": 9.5})", {"name"},
                      [](const Item& i) { EXPECT_EQ(i.name, ""); }},
        WrongTypeCase{"ObjectForList", R"({"arms": {"0": 1}, "d": 9.5})", {"arms"},
                      [](const Item& i) { EXPECT_TRUE(i.arms.empty()); }},
        WrongTypeCase{"BadElementBecomesDefaultInPlace", R"({"arms": [1, "2", 3], "d": 9.5})", {"arms[1]"},
                      [](const Item& i) { EXPECT_EQ(i.arms, (std::vector<int>{1, 0, 3})); }},
        WrongTypeCase{"ListForRecord", R"({"inner": [], "d": 9.5})", {"inner"},
                      [](const Item& i) { EXPECT_EQ(i.inner, Inner{}); }},
        WrongTypeCase{"InsideNestedRecord", R"({"inner": {"a": "x", "s": "ok"}, "d": 9.5})", {"inner.a"},
                      [](const Item& i) { EXPECT_EQ(i.inner, (Inner{1, "ok"})); }},
        WrongTypeCase{"InsideListOfRecords", R"({"list": [{"a": 2}, {"a": true, "s": "t"}, 4], "d": 9.5})",
                      {"list[1].a", "list[2]"},
                      [](const Item& i) {
                          // The list keeps its three elements. The second has a bad "a", which
                          // stays 1, but its "s" is read. The third is a number and becomes a
                          // default Inner, so later indexes do not shift.
                          EXPECT_EQ(i.list, (std::vector<Inner>{{2, "in"}, {1, "t"}, {}}));
                      }},
        WrongTypeCase{"NestedLists", R"({"grid": [[1, 2], "row", [3, "x"]], "d": 9.5})", {"grid[1]", "grid[2][1]"},
                      [](const Item& i) {
                          // A bad row turns into an empty row and a bad cell into 0, and the outer
                          // list keeps its length.
                          EXPECT_EQ(i.grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3, 0}}));
                      }},
        WrongTypeCase{"EnumAsText", R"({"kind": "B", "d": 9.5})", {"kind"},
                      [](const Item& i) { EXPECT_EQ(i.kind, Kind::A); }},
        WrongTypeCase{"VectorComponent", R"({"v3": {"x": 1, "y": "2", "z": 3}, "v2": [1, 2], "d": 9.5})",
                      {"v2", "v3.y"},
                      [](const Item& i) {
                          // Vectors are read from an object with named parts. One bad part costs
                          // that part alone, but a list in place of the object leaves the whole
                          // vector as it was.
                          EXPECT_EQ(i.v3, Vector3(1, 0, 3));
                          EXPECT_EQ(i.v2, Vector2(0, 0));
                      }},
        WrongTypeCase{"MapValue", R"({"counts": {"a": 1, "b": "x"}, "d": 9.5})", {"counts.b"},
                      [](const Item& i) { EXPECT_EQ(i.counts, (std::map<std::string, int>{{"a", 1}, {"b", 0}})); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::string text;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Runs each broken text against an item full of unusual values, so that even a partial write
// before the error would be seen.
class JsonBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(JsonBroken, FailsAndLeavesTheRecordUntouched) {
    Item item = Sentinel();
    auto r = FromJson(GetParam().text, item);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.parsed);
    EXPECT_FALSE(r.error.empty());
    // badFields is for good documents with wrong members. Here the whole text failed, so just
    // error is filled.
    EXPECT_TRUE(r.badFields.empty());
    EXPECT_EQ(item, Sentinel());
}

// The first rows are not valid JSON: comments, single quotes, a trailing comma and anything after
// the first value are all refused. The last four are valid JSON, but a record needs an object at
// the top, so they count as not parsed as well.
INSTANTIATE_TEST_SUITE_P(Table, JsonBroken,
                         ::testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Blank", "  \n "},
                                           BrokenCase{"OpenBrace", "{"},
                                           BrokenCase{"Truncated", R"({"type": 1, "name": "ab)"},
                                           BrokenCase{"TrailingComma", R"({"type": 1,})"},
                                           BrokenCase{"TrailingGarbage", R"({"type": 1} x)"},
                                           BrokenCase{"TwoObjects", R"({"type": 1}{"type": 2})"},
                                           BrokenCase{"SingleQuotes", R"({'type': 1})"},
                                           BrokenCase{"Comment", R"({"type": 1 /* c */})"},
                                           BrokenCase{"InvalidUtf8", "{\"name\": \"\xff\xfe\"}"},
                                           BrokenCase{"TopLevelArray", R"([{"type": 1}])"},
                                           BrokenCase{"TopLevelNumber", "42"},
                                           BrokenCase{"TopLevelString", R"("text")"},
                                           BrokenCase{"TopLevelNull", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Json, ReadsNestedRecordsAndLists) {
    Item item;
    auto r = FromJson(R"({
        "type": 2, "x": -1.25, "d": 1e-300, "flag": true, "name": "Gun",
        "arms": [4, 5, 6],
        "inner": {"a": 9, "s": "nine"},
        "list": [{"a": 1, "s": "one"}, {"s": "two"}],
        "kind": 5,
        "v2": {"x": 1.5, "y": -2},
        "v3": {"x": 1, "y": 2, "z": 3},
        "color": {"r": 1, "g": 0.5, "b": 0},
        "counts": {"gold": 3, "silver": 0},
        "u": 4294967295,
        "big": -9223372036854775808,
        "grid": [[], [0.5]]
    })",
                      item);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(item.type, 2);
    EXPECT_EQ(item.x, -1.25f);
    // This value is far below the range of a float, so it would read as 0 if doubles passed
    // through one.
    EXPECT_EQ(item.d, 1e-300);
    EXPECT_TRUE(item.flag);
    EXPECT_EQ(item.name, "Gun");
    EXPECT_EQ(item.arms, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(item.inner, (Inner{9, "nine"}));
    // The second element has no "a" and gets the 1 of a new Inner.
    EXPECT_EQ(item.list, (std::vector<Inner>{{1, "one"}, {1, "two"}}));
    EXPECT_EQ(item.kind, Kind::C);
    EXPECT_EQ(item.v2, Vector2(1.5f, -2));
    EXPECT_EQ(item.v3, Vector3(1, 2, 3));
    EXPECT_EQ(item.color, Color(1, 0.5f, 0, 1));  // a missing "a" keeps 1
    EXPECT_EQ(item.counts, (std::map<std::string, int>{{"gold", 3}, {"silver", 0}}));
    // The largest unsigned and the smallest long long are read exactly, so whole numbers do not
    // pass through a double, which would round the latter's neighbours.
    EXPECT_EQ(item.u, 4294967295u);
    EXPECT_EQ(item.big, LLONG_MIN);
    EXPECT_EQ(item.grid, (std::vector<std::vector<float>>{{}, {0.5f}}));
}

TEST(Json, TopLevelArrayIntoAList) {
    std::vector<Inner> list{{5, "old"}};
    auto r = FromJson(R"([{"a": 2}, {"a": 3, "s": "x"}])", list);
    ASSERT_TRUE(r) << r.error;
    // The old list is replaced and its elements are not reused: the first result has the default
    // "in" and not the "old" that stood at that place.
    EXPECT_EQ(list, (std::vector<Inner>{{2, "in"}, {3, "x"}}));

    std::vector<Inner> untouched{{5, "old"}};
    // The mirror case of a list given for a record: the wrong kind at the top counts as not
    // parsed.
    auto bad = FromJson(R"({"a": 2})", untouched);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.parsed);
    EXPECT_EQ(untouched, (std::vector<Inner>{{5, "old"}}));
}

TEST(Json, RoundTripsEveryKindOfField) {
    Item item;
    item.type = INT_MIN;
    item.x = 0.1f;
    item.d = 0.1;
    item.flag = true;
    item.name = "Türkçe \"quoted\" \\ back\nslash\ttab 日本語 🎯";
    item.arms = {INT_MAX, -1, 0};
    item.inner = {42, ""};
    item.list = {{1, "a"}, {2, "b"}};
    item.kind = Kind::B;
    item.v2 = {1e-8f, -3.4e38f};
    // 16777217 has no exact float and is already rounded to 16777216 here, so the test compares
    // the stored value and not the literal.
    item.v3 = {16777217.0f, 1.0f / 3.0f, -0.0f};
    item.color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    item.counts = {{"ключ", -5}, {"", 1}};
    item.u = UINT_MAX;
    item.big = LLONG_MAX;
    item.grid = {{}, {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}};

    for (bool pretty : {false, true}) {
        std::string text = ToJson(item, pretty);
        // Starting from other values proves that reading overwrites them: lists must be replaced
        // and the old map key "k" must disappear.
        Item back = Sentinel();
        auto r = FromJson(text, back);
        ASSERT_TRUE(r) << r.error << "\n" << text;
        EXPECT_EQ(back, item) << text;
        // Comparing the text again catches what == does not, such as the sign of -0.0, which
        // equals 0.0.
        EXPECT_EQ(ToJson(back, pretty), text);
    }
}

TEST(Json, WritesFieldsInOrderAndFloatsShortest) {
    EXPECT_EQ(ToJson(Inner{3, "x"}), R"({"a":3,"s":"x"})");
    // A whole float keeps its ".0", and 0.1f is written with the digits a float needs and not
    // those of its value as a double.
    EXPECT_EQ(ToJson(std::vector<float>{0.1f, 1.0f, -2.5f, 1e-7f}), "[0.1,1.0,-2.5,1e-07]");
    EXPECT_EQ(ToJson(Color(1, 0.5f, 0, 1)), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
    EXPECT_EQ(ToJson(std::vector<Kind>{Kind::C}), "[5]");
    // JSON has no form for NaN or infinity, so both are written as null and the output stays
    // valid.
    EXPECT_EQ(ToJson(std::vector<float>{std::nanf(""), INFINITY}), "[null,null]");
    EXPECT_EQ(ToJson(std::map<std::string, int>{}), "{}");
    EXPECT_EQ(ToJson(Inner{}, true), "{\n  \"a\": 1,\n  \"s\": \"in\"\n}");
}

// Floats across the whole range read back bit for bit.
TEST(Json, FloatsReadBackEqual) {
    std::vector<float> values;
    // Steps through the bit patterns of the positive floats, from the smallest subnormal at 1 up
    // to just below infinity at 0x7f800000. That gives about 20000 values spread over all sizes,
    // each also used with a minus sign.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 20011u) {
        float f;
        // Copying the bytes is a defined way to turn a bit pattern into a float, unlike reading it
        // through a cast pointer.
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        values.push_back(-f);
    }
    std::vector<float> back;
    auto r = FromJson(ToJson(values), back);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(back[i], values[i]) << i;
}

TEST(Json, UnicodeStrings) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A null expected text marks the case with a zero byte inside, which a C string could not hold
    // to its end.
    const Case cases[] = {
        {R"({"s": "\u00e7\u011f\u0131\u00fc"})", "çğıü"},
        {R"({"s": "\ud83c\udfaf"})", "🎯"},  // surrogate pair
        {R"({"s": "日本語 🎯 ışık"})", "日本語 🎯 ışık"},
        {R"({"s": "a\u0000b"})", nullptr},
    };
    for (const auto& c : cases) {
        Inner in;
        auto r = FromJson(c.text, in);
        ASSERT_TRUE(r) << c.text << ": " << r.error;
        // The length of 3 is given so that the string does not end at the zero byte.
        std::string expected = c.expected ? c.expected : std::string("a\0b", 3);
        EXPECT_EQ(in.s, expected) << c.text;
        // Written as UTF-8 as it is, and read back the same.
        std::string written = ToJson(in);
        if (c.expected) {
            EXPECT_NE(written.find(c.expected), std::string::npos) << written;
        }
        Inner back;
        ASSERT_TRUE(FromJson(written, back));
        EXPECT_EQ(back.s, expected);
    }
    // Invalid UTF-8 in a value is replaced on writing rather than throwing.
    Inner bad{1, "ok\xff"};
    std::string written = ToJson(bad);
    Inner back;
    ASSERT_TRUE(FromJson(written, back)) << written;
    // Just the readable start is compared, so the test does not fix which replacement is written
    // for the bad byte.
    EXPECT_EQ(back.s.substr(0, 2), "ok");
}

TEST(Json, ParseJsonPassthrough) {
    std::string error;
    EXPECT_FALSE(engine::ParseJson("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    auto v = engine::ParseJson(R"({"a": [1, 2]})");
    ASSERT_TRUE(v);
    Inner in;
    // The value under "a" is a list and the target a record, so the read must report failure.
    EXPECT_FALSE(engine::FromJsonValue((*v)["a"], in));
    EXPECT_EQ(engine::ToJsonValue(Inner{2, "t"})["s"], "t");
}

}  // namespace
