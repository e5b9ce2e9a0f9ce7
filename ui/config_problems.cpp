#include "ui/config_problems.h"

#include "ui/message_boxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

QString ProblemText(const ConfigProblem& problem) {
    const QString message = QString::fromStdString(problem.Message);
    if (problem.Line <= 0) return message;
    return QCoreApplication::translate("ConfigProblems", "Line %1: %2")
        .arg(problem.Line)
        .arg(message);
}

void FillProblemList(QListWidget& list, const std::vector<ConfigProblem>& problems) {
    list.clear();
    list.setAlternatingRowColors(true);
    const int side = list.fontMetrics().height();
    list.setIconSize(QSize(side, side));
    const QIcon warning = list.style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const ConfigProblem& problem : problems) {
        auto* item = new QListWidgetItem(warning, ProblemText(problem), &list);
        item->setData(Qt::UserRole, problem.Line);
        item->setToolTip(item->text());
    }
}

ConfigProblemsNotice::ConfigProblemsNotice(QWidget* bar)
    : QDialog(bar, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_bar(bar) {
    setObjectName(QStringLiteral("configProblems"));
    setWindowTitle(tr("Configuration problems"));
    setModal(false);
    // The reader's typing stays in the search box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("configProblemsSummary"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    problemList = new QListWidget(this);
    problemList->setObjectName(QStringLiteral("configProblemList"));
    problemList->setWordWrap(true);
    problemList->setAccessibleName(tr("Configuration problems"));
    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("configProblemsClose"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(problemList, 1);
    layout->addLayout(buttons);
    resize(520, 240);
}

void ConfigProblemsNotice::showProblems(const QString& path,
                                        const std::vector<ConfigProblem>& problems) {
    summary->setText(
        tr("%n setting(s) of %1 cannot be used as written. The search goes on without them, "
           "as listed here; the publisher can mend the file with the configuration editor "
           "(Ctrl+F7) or check it with \"volscout-find --check-config\".",
           nullptr, static_cast<int>(problems.size()))
            .arg(path));
    FillProblemList(*problemList, problems);
    // As tall as its problems (eight at the most, each wrapped at the
    // list's width), so that a single problem takes little of the screen and
    // leaves the bar in view.
    const QMargins margins = layout()->contentsMargins();
    const int textWidth = width() - margins.left() - margins.right() -
                          2 * problemList->frameWidth() - problemList->iconSize().width() -
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 16;
    int rowsHeight = 0;
    for (int row = 0; row < std::min(problemList->count(), 8); ++row) {
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(textWidth, 100), 10000),
                                                      Qt::TextWordWrap,
                                                      problemList->item(row)->text());
        rowsHeight += std::max(text.height(), problemList->iconSize().height()) + 4;
    }
    problemList->setMaximumHeight(std::max(rowsHeight, fontMetrics().height()) +
                                  2 * problemList->frameWidth() + 4);
    // The summary wraps too: the height for this width, not the plain hint.
    resize(width(), layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                  : sizeHint().height());
    placeBesideBar();
    show();
    raise();
    // Where the platform gives a new window the keyboard all the same, it
    // goes back to the bar, once the showing has been handled.
    QTimer::singleShot(0, m_bar, [bar = m_bar, notice = QPointer<QWidget>(this)] {
        if (notice == nullptr || QApplication::activeWindow() != notice) return;
        bar->activateWindow();
    });
}

// Just below the bar, or just above it when the screen has no room below;
// never off the screen.
void ConfigProblemsNotice::placeBesideBar() {
    const QRect bar = m_bar->frameGeometry();
    const QScreen* screen = m_bar->screen() ? m_bar->screen() : QGuiApplication::primaryScreen();
    move(screen != nullptr ? PlaceBeside(bar, size(), screen->availableGeometry(), false)
                           : QPoint(bar.left(), bar.bottom() + 8));
}
