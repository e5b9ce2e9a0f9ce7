#pragma once
// The lines of a multi-line edit as it displays them: with wrapping, a
// paragraph too wide for the memo counts as several lines, and an empty last
// line is not counted. ConfigEditor reads, replaces and appends the lines that
// hold the page colours through these.

#include <QString>

#include <vector>

class QPlainTextEdit;

struct MemoLine {
    QString Text;                 // without the paragraph break
    int Start = 0;                // document position of its first character
    bool StartsParagraph = true;  // false for the second and later lines of a wrapped paragraph
    bool EndsParagraph = true;    // false when a wrapped paragraph goes on below it
};

// The displayed lines, top to bottom, laid out at the memo's current width.
std::vector<MemoLine> MemoLines(QPlainTextEdit& memo);

// Puts text in place of the characters of line. When line is part of a wrapped
// paragraph, text becomes a paragraph of its own and the displayed lines before
// and after it keep their characters as paragraphs of their own: the new line
// stands alone in the file and nothing else is lost.
void ReplaceMemoLine(QPlainTextEdit& memo, const MemoLine& line, const QString& text);

// Adds text as a new last line. Text that ends with a line break (or an empty
// memo) still ends with one afterwards.
void AppendMemoLine(QPlainTextEdit& memo, const QString& text);
