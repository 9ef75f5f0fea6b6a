// The journal written out for a person or a spreadsheet: a plain table lined up in columns,
// or CSV (UTF-8, a header row, quoted as RFC 4180 says, CR LF between records).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "journal/journal.h"

namespace journal {

enum class ResultsFormat { kTable, kCsv };

// One row per attempt.
void WriteAttempts(std::ostream& out, const std::vector<Attempt>& attempts, ResultsFormat format);
// One row per answer, with the attempt it belongs to.
void WriteAnswers(std::ostream& out, const std::vector<Attempt>& attempts,
                  const std::vector<Answer>& answers, ResultsFormat format);

// A text cell of CSV: quoted when it holds a comma, a quote or a line break; one that a
// spreadsheet would take for a formula (=, +, -, @, a tab or CR first) gets a ' before it.
std::string CsvText(const std::string& text);

} // namespace journal
