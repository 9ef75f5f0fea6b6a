/*
 * Writes attempts and answers either as CSV or as an aligned text table. Each column pairs a
 * header with a function that builds a `Cell` from an item. `Write` builds the headers and rows
 * column by column, skipping in table format any column not marked for the table, and hands the
 * result to `WriteCsv` or `WriteTable`. CSV writes number cells as they are and passes text
 * through `CsvText`, while the table flattens each cell to one line and cuts it at 40 characters.
 */
#include "journal/results_text.h"

#include <algorithm>
#include <functional>
#include <map>

#include "journal/utf8.h"

namespace journal {
namespace {

struct Cell {
  std::string text;
  bool number = false; // a number is never taken for a formula: "-3" stays -3
};
using Row = std::vector<Cell>;

template <class Item> struct Column {
  const char* header;
  bool in_table;
  std::function<Cell(const Item&)> cell;
};

Cell Text(const std::string& text) {
  return {text, false};
}
Cell Number(long long value) {
  return {std::to_string(value), true};
}
// An empty optional gives an empty cell that still counts as a number, so CSV writes it bare.
Cell Number(const std::optional<int>& value) {
  return {value ? std::to_string(*value) : "", true};
}

// An answer with the attempt it belongs to.
struct AnswerLine {
  // These are references, so a line must not outlive the attempts and answers given to
  // `WriteAnswers`.
  const Attempt& attempt;
  const Answer& answer;
};

// Writes one option per line, e.g. "1) Yes = 2\n2) No = 0"; the line breaks make `CsvText` quote
// the cell.
std::string OptionList(const Answer& answer) {
  std::string list;
  int position = 0;
  for (const Option& option : answer.options) {
    if (position) list += '\n';
    list += std::to_string(++position) + ") " + option.text + " = " + std::to_string(option.score);
  }
  return list;
}

// Gives one-based positions separated by spaces: the second and third chosen give "2 3", and none
// chosen gives "".
std::string ChosenPositions(const Answer& answer) {
  std::string chosen;
  for (size_t i = 0; i < answer.options.size(); ++i)
    if (answer.options[i].chosen) {
      if (!chosen.empty()) chosen += ' ';
      chosen += std::to_string(i + 1);
    }
  return chosen;
}

const std::vector<Column<Attempt>>& AttemptColumns() {
  // The order here is the column order of the output; columns marked false appear only in CSV.
  static const std::vector<Column<Attempt>> columns = {
      {"attempt", false, [](const Attempt& a) { return Text(a.id); }},
      {"started", true, [](const Attempt& a) { return Text(a.started); }},
      {"ended", false, [](const Attempt& a) { return Text(a.ended); }},
      {"participant", true, [](const Attempt& a) { return Text(a.participant); }},
      {"host", false, [](const Attempt& a) { return Text(a.host); }},
      {"test", true, [](const Attempt& a) { return Text(a.test); }},
      {"state", true, [](const Attempt& a) { return Text(a.state); }},
      {"total", true, [](const Attempt& a) { return Number(a.total); }},
      {"result", true, [](const Attempt& a) { return Number(a.result_number); }},
      {"result_title", true, [](const Attempt& a) { return Text(a.result_title); }},
      {"questionnaire", false, [](const Attempt& a) { return Text(a.questionnaire); }},
      {"questionnaire_sha256", false,
       [](const Attempt& a) { return Text(a.questionnaire_sha256); }},
  };
  return columns;
}

const std::vector<Column<AnswerLine>>& AnswerColumns() {
  static const std::vector<Column<AnswerLine>> columns = {
      {"attempt", false, [](const AnswerLine& l) { return Text(l.attempt.id); }},
      {"started", true, [](const AnswerLine& l) { return Text(l.attempt.started); }},
      {"participant", true, [](const AnswerLine& l) { return Text(l.attempt.participant); }},
      {"test", true, [](const AnswerLine& l) { return Text(l.attempt.test); }},
      {"number", true, [](const AnswerLine& l) { return Number(l.answer.number); }},
      {"question", true, [](const AnswerLine& l) { return Text(l.answer.question); }},
      {"options", false, [](const AnswerLine& l) { return Text(OptionList(l.answer)); }},
      {"chosen", true, [](const AnswerLine& l) { return Text(ChosenPositions(l.answer)); }},
      {"score", true, [](const AnswerLine& l) { return Number(l.answer.score); }},
      {"answered", false, [](const AnswerLine& l) { return Text(l.answer.answered); }},
  };
  return columns;
}

void WriteCsv(std::ostream& out, const std::vector<std::string>& headers,
              const std::vector<Row>& rows) {
  for (size_t i = 0; i < headers.size(); ++i)
    out << (i ? "," : "") << headers[i];
  // CSV records end in CRLF; the headers are constants and are written unescaped.
  out << "\r\n";
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.size(); ++i)
      out << (i ? "," : "") << (row[i].number ? row[i].text : CsvText(row[i].text));
    out << "\r\n";
  }
}

constexpr size_t kTableCellLength = 40;

// A cell of the table on one line: no control character reaches the terminal, and a long
// text is cut with "…".
std::string TableCell(const std::string& text) {
  std::string line;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Line breaks and tabs become spaces, and other control bytes and DEL become '?'; bytes from
    // 0x80 up are kept, so UTF-8 stays whole.
    line += byte == '\n' || byte == '\t' || byte == '\r' ? ' '
            : byte < 0x20 || byte == 0x7F                ? '?'
                                                         : c;
  }
  if (Utf8Length(line) <= kTableCellLength) return line;
  size_t kept = 0, at = 0;
  // Counts lead bytes, skipping 10xxxxxx continuation bytes, and stops at the lead byte of the
  // 40th character, so 39 characters are kept before U+2026 and the cell is 40 characters long.
  for (; at < line.size(); ++at)
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80 && ++kept == kTableCellLength) break;
  return line.substr(0, at) + "\xE2\x80\xA6";
}

void WriteTable(std::ostream& out, const std::vector<std::string>& headers,
                const std::vector<Row>& rows) {
  // The headers form the first line, so the widths also fit them.
  std::vector<std::vector<std::string>> lines = {headers};
  for (const Row& row : rows) {
    lines.emplace_back();
    for (const Cell& cell : row)
      lines.back().push_back(TableCell(cell.text));
  }
  // Every row has one cell per header, because `Write` pushes exactly one cell for each column it
  // keeps.
  std::vector<size_t> widths(headers.size(), 0);
  for (const auto& line : lines)
    for (size_t i = 0; i < line.size(); ++i)
      widths[i] = std::max(widths[i], Utf8Length(line[i]));
  for (const auto& line : lines) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      text += line[i];
      // Each cell except the last is padded to its column width plus two spaces, with widths
      // measured in code points.
      if (i + 1 < line.size()) text += std::string(widths[i] - Utf8Length(line[i]) + 2, ' ');
    }
    // Trailing padding is trimmed; on an all-blank line `npos + 1` wraps to 0 and the whole line
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << "\n";
  }
}

template <class Item>
void Write(std::ostream& out, const std::vector<Column<Item>>& columns,
           const std::vector<Item>& items, ResultsFormat format) {
  std::vector<std::string> headers;
  // The rows are sized up front and filled one column at a time.
  std::vector<Row> rows(items.size());
  for (const Column<Item>& column : columns) {
    if (format == ResultsFormat::kTable && !column.in_table) continue;
    headers.push_back(column.header);
    for (size_t i = 0; i < items.size(); ++i)
      rows[i].push_back(column.cell(items[i]));
  }
  if (format == ResultsFormat::kCsv)
    WriteCsv(out, headers, rows);
  else
    WriteTable(out, headers, rows);
}

} // namespace

std::string CsvText(const std::string& text) {
  std::string cell;
  // Text starting with `=`, `+`, `-`, `@`, a tab or CR gets a leading quote so a spreadsheet does
  // not read it as a formula: "-x" becomes "'-x". Number cells never pass through here.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
    cell += '\'';
  cell += text;
  // Only a comma, a quote or a line break calls for quoting; inner quotes are doubled, so a"b
  // becomes "a""b".
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void WriteAttempts(std::ostream& out, const std::vector<Attempt>& attempts, ResultsFormat format) {
  Write(out, AttemptColumns(), attempts, format);
}

void WriteAnswers(std::ostream& out, const std::vector<Attempt>& attempts,
                  const std::vector<Answer>& answers, ResultsFormat format) {
  // An answer whose attempt is not among `attempts` is left out.
  std::map<std::string, const Attempt*> byId;
  for (const Attempt& a : attempts)
    byId[a.id] = &a;
  std::vector<AnswerLine> lines;
  for (const Answer& answer : answers)
    if (auto found = byId.find(answer.attempt_id); found != byId.end())
      lines.push_back({*found->second, answer});
  Write(out, AnswerColumns(), lines, format);
}

} // namespace journal
