/*
 * Turns form text into a TFormNode tree with a recursive-descent Parser that walks a string_view
 * by position and counts lines for its messages. ParseObject reads an object's header, then loops
 * over nested objects and "Prop = value" pairs; ParseValue chooses a value parser from the first
 * character. Each value parser starts at its opening character and leaves pos_ just past its last
 * one. Every syntax error goes through Fail as an EReadError, and #nnn codes above 255 are
 * converted by CodePointToCp1251.
 */
#include "vcl/form_parser.h"

#include <cctype>
#include <cstdlib>

namespace vcl {

namespace {

// cp1251 bytes 0x80..0xBF as Unicode; 0xC0..0xFF are U+0410..U+044F.
const char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFF, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Holds a reference to Source, so that string must outlive the parser; each parser serves a single
// parse.
class Parser {
public:
  Parser(std::string_view text, const std::string& source) : s_(text), source_(source) {}

  // Exactly one top-level object is allowed; anything other than blanks or comments after its
  // "end" fails.
  TFormNode ParseRoot() {
    SkipSpace();
    TFormNode root = ParseObject();
    SkipSpace();
    if (pos_ < s_.size()) Fail("text after the final \"end\"");
    return root;
  }

private:
  // The form name comes from the first object (its name, or its class when it has none); "?" is
  // used when the failure comes before any header has been read.
  [[noreturn]] void Fail(const std::string& what) {
    std::string form = formName_.empty() ? std::string("?") : formName_;
    throw EReadError(Format("Error reading form %s (%s), line %d: %s", form.c_str(),
                            source_.c_str(), line_, what.c_str()));
  }

  // Skips blanks and // comments up to the end of the line; only '\n' adds to the line count, so
  // CR LF counts as one line.
  void SkipSpace() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n')
          ++pos_;
      } else {
        break;
      }
    }
  }

  bool AtIdentStart() const {
    return pos_ < s_.size() &&
           (std::isalpha(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_');
  }

  // A dot is allowed after the first character, so "Font.Name" is read as one identifier and split
  // later by the form reader; a digit may follow the first character but not start an identifier.
  std::string Ident() {
    if (!AtIdentStart()) Fail("identifier expected");
    size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) ||
                                s_[pos_] == '_' || s_[pos_] == '.'))
      ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  // Matches a whole identifier, ignoring case: "End" matches "end", but "endx" and "end.x" do not,
  // and a miss restores pos_.
  bool Keyword(const char* word) {
    size_t save = pos_;
    if (!AtIdentStart()) return false;
    std::string id = Ident();
    if (strcasecmp(id.c_str(), word) == 0) return true;
    pos_ = save;
    return false;
  }

  void Expect(char c) {
    SkipSpace();
    if (pos_ >= s_.size() || s_[pos_] != c) Fail(Format("'%c' expected", c));
    ++pos_;
  }

  // Accepts "object Name: TClass" and the unnamed "object TClass"; "inherited" and "inline"
  // headers are read the same way.
  TFormNode ParseObject() {
    TFormNode node;
    node.Line = line_;
    if (!Keyword("object") && !Keyword("inherited") && !Keyword("inline"))
      Fail("\"object\" expected");
    SkipSpace();
    std::string first = Ident();
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == ':') {
      ++pos_;
      SkipSpace();
      node.Name = first;
      node.ClassName = Ident();
    } else {
      node.ClassName = first;
    }
    // Only the first object read sets formName_, so nested objects never replace it.
    if (formName_.empty()) formName_ = node.Name.empty() ? node.ClassName : node.Name;
    while (true) {
      SkipSpace();
      if (pos_ >= s_.size()) Fail("\"end\" expected before the end of the text");
      size_t save = pos_;
      int saveLine = line_;
      // An identifier spelled "end" in any case closes the object, so no property can have that
      // name.
      if (Keyword("end")) return node;
      if (Keyword("object") || Keyword("inherited") || Keyword("inline")) {
        // Rewinds over the keyword so the recursive call reads it itself and records the child's
        // own line.
        pos_ = save;
        line_ = saveLine;
        node.Children.push_back(ParseObject());
        continue;
      }
      TNamedValue prop;
      prop.Line = line_;
      prop.Name = Ident();
      Expect('=');
      prop.Value = ParseValue();
      node.Props.push_back(std::move(prop));
    }
  }

  // The first character picks the kind: a quote or # starts a string; a sign, $ or digit starts a
  // number; [ a set; ( a list; { binary data; < a collection; a letter or _ an identifier such as
  // True or clRed.
  TPropValue ParseValue() {
    SkipSpace();
    if (pos_ >= s_.size()) Fail("value expected");
    TPropValue v;
    v.Line = line_;
    char c = s_[pos_];
    if (c == '\'' || c == '#') {
      v.Kind = TPropValue::vString;
      v.Str = ParseString();
    } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      ParseNumber(v);
    } else if (c == '[') {
      ParseSet(v);
    } else if (c == '(') {
      ParseList(v);
    } else if (c == '{') {
      ParseBinary(v);
    } else if (c == '<') {
      ParseCollection(v);
    } else if (AtIdentStart()) {
      v.Kind = TPropValue::vIdent;
      v.Str = Ident();
    } else {
      Fail(Format("unexpected character '%c'", c));
    }
    return v;
  }

  // 'quoted' parts with '' for a quote, #nnn codes, and + joining pieces across lines.
  std::string ParseString() {
    std::string out;
    while (true) {
      bool any = false;
      // Pieces written side by side join without a +: 'a'#13#10'b' gives a, CR, LF and b.
      while (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#')) {
        any = true;
        if (s_[pos_] == '#') {
          ++pos_;
          size_t start = pos_;
          unsigned code = 0;
          // Reads #$hex or #decimal; digits stop being taken once the code reaches 0x110000.
          if (pos_ < s_.size() && s_[pos_] == '$') {
            ++pos_;
            while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_])) &&
                   code < 0x110000)
              code = code * 16 + HexDigit(s_[pos_++]);
          } else {
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) &&
                   code < 0x110000)
              code = code * 10 + (s_[pos_++] - '0');
          }
          // Fails on a bare '#' or on '#$' with no hex digits after it.
          if (pos_ == start || (s_[start] == '$' && pos_ == start + 1))
            Fail("character code expected after '#'");
          // #65 gives 'A'; #1040 is U+0410, above 255, so it becomes the cp1251 byte 0xC0.
          out += code < 0x100 ? static_cast<char>(code) : CodePointToCp1251(code);
        } else {
          ++pos_;
          while (true) {
            // A quoted piece cannot cross a line end; longer text is split into pieces joined with
            // +.
            if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r')
              Fail("unterminated string");
            if (s_[pos_] == '\'') {
              // Two quotes inside a piece stand for one: 'it''s' gives it's.
              if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                out += '\'';
                pos_ += 2;
                continue;
              }
              ++pos_;
              break;
            }
            out += s_[pos_++];
          }
        }
      }
      // Also reached after a '+' that is not followed by a string, as in 'a' + 5.
      if (!any) Fail("string expected");
      size_t save = pos_;
      int saveLine = line_;
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == '+') {
        ++pos_;
        SkipSpace();
        continue;
      }
      // When no '+' follows, pos_ and line_ go back together to just after the last piece.
      pos_ = save;
      line_ = saveLine;
      return out;
    }
  }

  // The caller has already checked c with isxdigit: 'F' and 'f' both give 15.
  static unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
  }

  void ParseNumber(TPropValue& v) {
    size_t start = pos_;
    bool negative = false;
    // A leading '+' is accepted and has no effect.
    if (s_[pos_] == '-' || s_[pos_] == '+') negative = s_[pos_++] == '-';
    if (pos_ < s_.size() && s_[pos_] == '$') {
      ++pos_;
      uint64_t value = 0;
      size_t digits = pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
        value = value * 16 + HexDigit(s_[pos_++]);
        // Checked after each digit, so $100000000 fails on its ninth digit.
        if (value > 0xFFFFFFFFull) Fail("hexadecimal number too large");
      }
      if (pos_ == digits) Fail("hexadecimal digits expected after '$'");
      // $FFFFFFFF is the 32-bit pattern -1, as in the classic files.
      int64_t n = static_cast<int32_t>(static_cast<uint32_t>(value));
      v.Kind = TPropValue::vInt;
      v.Int = negative ? -n : n;
      return;
    }
    size_t digits = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
      ++pos_;
    if (pos_ == digits) Fail("number expected");
    bool isFloat = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
      size_t exp = pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        ++pos_;
      if (pos_ == exp) Fail("exponent expected");
    }
    // A letter or _ right after the digits, as in 12px, fails here.
    if (AtIdentStart()) Fail("malformed number");
    std::string text(s_.substr(start, pos_ - start));
    if (isFloat) {
      v.Kind = TPropValue::vFloat;
      // A fraction or an exponent makes the value a float: 1.5, or 2e3, which gives 2000.0.
      v.Float = std::strtod(text.c_str(), nullptr);
      return;
    }
    errno = 0;
    long long n = std::strtoll(text.c_str(), nullptr, 10);
    // Decimal integers from INT32_MIN to UINT32_MAX pass, so 4294967295 stays positive, whereas
    // $FFFFFFFF becomes -1.
    if (errno == ERANGE || n < INT32_MIN || n > UINT32_MAX) Fail("integer out of range");
    v.Kind = TPropValue::vInt;
    v.Int = n;
  }

  // [] gives an empty set; otherwise identifiers are separated by commas, so a trailing comma
  // fails in Ident.
  void ParseSet(TPropValue& v) {
    v.Kind = TPropValue::vSet;
    ++pos_;
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return;
    }
    while (true) {
      SkipSpace();
      v.Set.push_back(Ident());
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      Expect(']');
      return;
    }
  }

  // Items are separated only by whitespace, without commas, as in ( 'a' 'b' 1 ), and each item may
  // be any value.
  void ParseList(TPropValue& v) {
    v.Kind = TPropValue::vList;
    ++pos_;
    while (true) {
      SkipSpace();
      if (pos_ >= s_.size()) Fail("')' expected");
      if (s_[pos_] == ')') {
        ++pos_;
        return;
      }
      v.List.push_back(ParseValue());
    }
  }

  // Hex digits pair into bytes in any grouping, even across lines: {0A F F} gives 0x0A and 0xFF.
  void ParseBinary(TPropValue& v) {
    ++pos_;
    SkipSpace();
    // The file name is parsed as a string, so it may use # codes and +.
    if (Keyword("file")) {
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '\'') Fail("file name expected after \"file\"");
      v.Kind = TPropValue::vFileRef;
      v.Str = ParseString();
      Expect('}');
      return;
    }
    v.Kind = TPropValue::vBinary;
    // half holds the pending high nibble, or -1 when there is none.
    int half = -1;
    while (true) {
      SkipSpace();
      if (pos_ >= s_.size()) Fail("'}' expected");
      char c = s_[pos_];
      if (c == '}') {
        ++pos_;
        break;
      }
      if (!std::isxdigit(static_cast<unsigned char>(c))) Fail("hexadecimal digit expected");
      ++pos_;
      if (half < 0) {
        half = static_cast<int>(HexDigit(c));
      } else {
        v.Bytes.push_back(static_cast<uint8_t>(half * 16 + HexDigit(c)));
        half = -1;
      }
    }
    if (half >= 0) Fail("odd number of hexadecimal digits");
  }

  // Reads < item A = 1 end item ... end >, where items hold only properties and never objects; <>
  // gives no items.
  void ParseCollection(TPropValue& v) {
    v.Kind = TPropValue::vCollection;
    ++pos_;
    while (true) {
      SkipSpace();
      if (pos_ >= s_.size()) Fail("'>' expected");
      if (s_[pos_] == '>') {
        ++pos_;
        return;
      }
      if (!Keyword("item")) Fail("\"item\" expected");
      TPropItem item;
      while (true) {
        SkipSpace();
        if (Keyword("end")) break;
        if (pos_ >= s_.size()) Fail("\"end\" expected");
        TNamedValue prop;
        prop.Line = line_;
        prop.Name = Ident();
        Expect('=');
        prop.Value = ParseValue();
        item.Props.push_back(std::move(prop));
      }
      v.Items.push_back(std::move(item));
    }
  }

  std::string_view s_;
  const std::string& source_;
  std::string formName_;
  size_t pos_ = 0;
  int line_ = 1;
};

} // namespace

// Code points below 0x80 pass unchanged; 0x0410..0x044F map linearly, from 0x0410 to 0xC0 up to
// 0x044F to 0xFF; any other code point is looked up in kHighHalf and gives 0x80 plus its index, or
// '?' when it is not there.
char CodePointToCp1251(unsigned CodePoint) {
  if (CodePoint < 0x80) return static_cast<char>(CodePoint);
  if (CodePoint >= 0x0410 && CodePoint <= 0x044F)
    return static_cast<char>(0xC0 + CodePoint - 0x0410);
  for (int i = 0; i < 64; ++i)
    if (kHighHalf[i] == CodePoint) return static_cast<char>(0x80 + i);
  return '?';
}

// The Parser is a temporary, so its reference to Source lives exactly as long as this call.
TFormNode ParseForm(std::string_view Text, const std::string& Source) {
  return Parser(Text, Source).ParseRoot();
}

} // namespace vcl
