/*
 * Turns XML text into a tree of XmlElement values by recursive descent. XmlReader::Parse runs a
 * private Parser, whose Document reads the prolog, one root element and whatever may follow it,
 * while Element calls itself for each child. The parser's methods share one position in the text
 * and one error string, and the first failure unwinds the whole parse. The finished tree owns its
 * strings, so the source text need not outlive the call.
 */
#include "ads/platform/XmlReader.h"

#include <charconv>
#include <cstdint>

namespace Zq {

// The pointers lead into nodes: they stay valid only while this element lives and nodes is not
// changed.
std::vector<const XmlElement*> XmlElement::Children() const {
    std::vector<const XmlElement*> out;
    for (const auto& n : nodes)
        if (!n.IsText()) out.push_back(&n);
    return out;
}

const XmlElement* XmlElement::FirstChild(std::string_view childName) const {
    // Looks at direct children only, and the first match wins. The IsText test keeps an empty
    // childName from matching a text run, whose name is empty too.
    for (const auto& n : nodes)
        if (!n.IsText() && n.name == childName) return &n;
    return nullptr;
}

std::string XmlElement::InnerText() const {
    if (IsText()) return text;
    std::string out;
    // Recurses in document order, so <a>x<b>y</b>z</a> gives "xyz".
    for (const auto& n : nodes) out += n.InnerText();
    return out;
}

// An attribute written as k="" gives an empty string, which callers can tell from the nullopt of
// an absent one. Names are compared exactly, including case.
std::optional<std::string> XmlElement::Attribute(std::string_view attr) const {
    for (const auto& [k, v] : attributes)
        if (k == attr) return v;
    return std::nullopt;
}

namespace {

// Deep nesting is refused rather than recursed into without bound.
constexpr int kMaxDepth = 128;

// Each parsing method starts at pos_ and on success leaves it just past what it read. After a
// failure the position is of no further use and the caller returns at once.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::optional<XmlElement> Document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte-order mark
        if (!Misc()) return std::nullopt;
        if (AtEnd() || Peek() != '<') return Fail("no root element");
        XmlElement root;
        // The root has depth 0, so a child at depth 128 is still read and one at depth 129 is
        // refused.
        if (!Element(root, 0)) return std::nullopt;
        if (!Misc()) return std::nullopt;
        // Misc has already passed trailing space and comments, so anything left is a second root
        // or stray text.
        if (!AtEnd()) return Fail("content after the root element");
        return root;
    }

    const std::string& Error() const { return error_; }

private:
    bool AtEnd() const { return pos_ >= s_.size(); }
    // Needs !AtEnd(), since it indexes the view without a check.
    char Peek() const { return s_[pos_]; }
    // Works at the end of the text, where substr gives an empty view, but pos_ must never pass the
    // size because substr would then throw.
    bool StartsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    std::nullopt_t Fail(std::string why) {
        // Keeps the first reason only. The offset counts bytes from the start of the text,
        // including a byte-order mark.
        if (error_.empty()) error_ = why + " at offset " + std::to_string(pos_);
        return std::nullopt;
    }
    bool FailB(std::string why) {
        Fail(std::move(why));
        return false;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) ++pos_;
    }
    // Bytes from 0x80 up are accepted undecoded, which lets UTF-8 names through without checking
    // which characters they hold.
    static bool IsNameStart(char c) {
        const auto u = static_cast<unsigned char>(c);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
    }
    static bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    bool Name(std::string& out) {
        if (AtEnd() || !IsNameStart(Peek())) return FailB("a name was expected");
        const std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek())) ++pos_;
        out.assign(s_.substr(start, pos_ - start));
        return true;
    }

    // Skips up to and past the terminator.
    bool SkipPast(std::string_view terminator, const char* what) {
        const std::size_t at = s_.find(terminator, pos_);
        if (at == std::string_view::npos) return FailB(std::string("unterminated ") + what);
        pos_ = at + terminator.size();
        return true;
    }

    // Declarations, comments, processing instructions and space outside the root element.
    bool Misc() {
        for (;;) {
            SkipSpace();
            // The order of the tests matters: "<!--" must be tried before the shorter "<!", or
            // comments would be refused as declarations.
            if (StartsWith("<?")) {
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (StartsWith("<!--")) {
                if (!SkipPast("-->", "comment")) return false;
            } else if (StartsWith("<!")) {
                return FailB("document type and entity declarations are not accepted");
            } else {
                return true;
            }
        }
    }

    // Writes one code point as one to four bytes. For example 0x20AC takes the three-byte branch
    // and gives E2 82 AC. The caller has already ruled out surrogates and values above 0x10FFFF.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At '&': the predefined entities and character references only.
    bool Reference(std::string& out) {
        const std::size_t semi = s_.find(';', pos_);
        // The distance limit stops a bare '&' from pairing with a semicolon far away. The longest
        // plain form, &#x10FFFF;, has a distance of 9 and fits.
        if (semi == std::string_view::npos || semi - pos_ > 12) return FailB("bad entity reference");
        const std::string_view ref = s_.substr(pos_ + 1, semi - pos_ - 1);
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            // The whole of digits must be used up, so "&#x41;" gives 'A' while "&#4z;" fails. An
            // out-of-range number is reported through ec.
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || cp == 0 || cp > 0x10FFFF ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                return FailB("bad character reference");
            AppendUtf8(out, cp);
        } else {
            return FailB("unknown entity '" + std::string(ref) + "'");
        }
        pos_ = semi + 1;
        return true;
    }

    bool Attributes(XmlElement& e) {
        for (;;) {
            const std::size_t before = pos_;
            SkipSpace();
            if (AtEnd()) return FailB("unterminated start tag");
            if (Peek() == '>' || Peek() == '/') return true;
            // No space was skipped and the tag goes on, as in a="1"b="2". The space is what
            // separates one attribute from the next.
            if (pos_ == before) return FailB("space expected between attributes");
            std::string key;
            if (!Name(key)) return false;
            SkipSpace();
            if (AtEnd() || Peek() != '=') return FailB("'=' expected after attribute name");
            ++pos_;
            SkipSpace();
            if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return FailB("quoted attribute value expected");
            const char quote = s_[pos_++];
            std::string value;
            // Characters are copied as they stand, line breaks included; only references are
            // replaced. The other kind of quote is ordinary text here.
            for (;;) {
                if (AtEnd()) return FailB("unterminated attribute value");
                const char c = Peek();
                if (c == quote) break;
                if (c == '<') return FailB("'<' in attribute value");
                if (c == '&') {
                    if (!Reference(value)) return false;
                } else {
                    value += c;
                    ++pos_;
                }
            }
            ++pos_;
            // Attribute returns an optional, so a repeat is caught even when the earlier value was
            // empty.
            if (e.Attribute(key)) return FailB("repeated attribute '" + key + "'");
            e.attributes.emplace_back(std::move(key), std::move(value));
        }
    }

    bool Element(XmlElement& e, int depth) {
        if (depth > kMaxDepth) return FailB("elements nested too deeply");
        ++pos_;  // '<'
        if (!Name(e.name)) return false;
        if (!Attributes(e)) return false;
        if (StartsWith("/>")) {
            // A self-closing element returns before any content is read, so its nodes stay empty.
            pos_ += 2;
            return true;
        }
        ++pos_;  // '>'
        // Text gathers here until a child or the end tag begins. Comments, CDATA and references do
        // not split it: x<!-- c -->y&amp;z becomes the single run "xy&z".
        std::string run;
        auto flush = [&] {
            if (run.empty()) return;
            XmlElement t;
            t.text = std::move(run);
            e.nodes.push_back(std::move(t));
            // A moved-from string has an unspecified value, so it is cleared before the next run
            // starts.
            run.clear();
        };
        for (;;) {
            if (AtEnd()) return FailB("element '" + e.name + "' is not closed");
            if (StartsWith("</")) {
                flush();
                pos_ += 2;
                std::string closing;
                if (!Name(closing)) return false;
                SkipSpace();
                if (AtEnd() || Peek() != '>') return FailB("'>' expected in end tag");
                ++pos_;
                if (closing != e.name) return FailB("end tag '" + closing + "' does not match '" + e.name + "'");
                return true;
            }
            // Comments and CDATA are tested before "<!", which would match both and refuse them.
            if (StartsWith("<!--")) {
                if (!SkipPast("-->", "comment")) return false;
            } else if (StartsWith("<![CDATA[")) {
                pos_ += 9;
                const std::size_t at = s_.find("]]>", pos_);
                if (at == std::string_view::npos) return FailB("unterminated CDATA section");
                // Copied without looking for markup, so '<' and '&' inside CDATA stay literal.
                run.append(s_.substr(pos_, at - pos_));
                pos_ = at + 3;
            } else if (StartsWith("<!")) {
                return FailB("declarations are not accepted inside elements");
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (Peek() == '<') {
                // The text before the child is stored first, which keeps nodes in document order.
                flush();
                XmlElement child;
                if (!Element(child, depth + 1)) return false;
                e.nodes.push_back(std::move(child));
            } else if (Peek() == '&') {
                if (!Reference(run)) return false;
            } else {
                run += Peek();
                ++pos_;
            }
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::optional<XmlElement> XmlReader::Parse(std::string_view text, std::string* error) {
    Parser p(text);
    auto root = p.Document();
    // On success *error is not touched, so callers should test the returned optional and not the
    // string.
    if (!root && error) *error = p.Error();
    return root;
}

}  // namespace Zq
