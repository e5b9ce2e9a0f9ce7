/*
 * Turns the displayed lines of a text edit into document positions and edits the text through
 * them. ReplaceMemoLine selects by the position and text length that MemoLines recorded, so after
 * an edit that shifts or rewraps the text, the lines must be read again before the next
 * replacement.
 */
#include "ui/memo_lines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

std::vector<MemoLine> MemoLines(QPlainTextEdit& memo) {
    QTextDocument* document = memo.document();
    // The plain-text layout lays out blocks lazily, as they scroll into view.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    std::vector<MemoLine> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its paragraph break, so an empty block has length 1; an empty
        // memo yields no lines.
        if (!block.next().isValid() && block.length() <= 1) {
            break;  // an empty last line is not counted
        }
        if (layout) {
            layout->ensureBlockLayout(block);
        }
        const QTextLayout* blockLayout = block.layout();
        const int count = blockLayout ? blockLayout->lineCount() : 0;
        // Without laid-out lines the whole paragraph stands as one line.
        if (count == 0) {
            lines.push_back({block.text(), block.position(), true, true});
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            lines.push_back({block.text().mid(line.textStart(), line.textLength()),
                             block.position() + line.textStart(), i == 0, i == count - 1});
        }
    }
    return lines;
}

void ReplaceMemoLine(QPlainTextEdit& memo, const MemoLine& line, const QString& text) {
    QTextCursor cursor(memo.document());
    cursor.setPosition(line.Start);
    cursor.setPosition(line.Start + static_cast<int>(line.Text.size()), QTextCursor::KeepAnchor);
    QString replacement = text;
    // With "abcdef" wrapped as "abc" and "def", replacing the second by "X" gives "abc\nX": no
    // break follows, as the paragraph ends there.
    if (!line.StartsParagraph) {
        replacement.prepend(QLatin1Char('\n'));
    }
    if (!line.EndsParagraph) {
        replacement.append(QLatin1Char('\n'));
    }
    cursor.insertText(replacement);
}

void AppendMemoLine(QPlainTextEdit& memo, const QString& text) {
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    // "a\n" plus "X" becomes "a\nX\n"; "a" becomes "a\nX".
    if (cursor.block().length() <= 1) {
        cursor.insertText(text + QLatin1Char('\n'));
    } else {
        cursor.insertText(QLatin1Char('\n') + text);
    }
}
