/*
 * Runs each step through its replacement when one is set and through Qt otherwise; the
 * replacements are shared by the whole process and stay until set again.
 */
#include "ui/program_control.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {
std::function<void(const QString&, const QString&)> Starter;
std::function<void(int)> Waiter;
std::function<void()> Ender;
}  // namespace

void StartProgram(const QString& program, const QString& workingDirectory) {
    if (Starter) {
        Starter(program, workingDirectory);
    } else {
        QProcess::startDetached(program, {}, workingDirectory);
    }
}

void SetProgramStarter(std::function<void(const QString&, const QString&)> starter) {
    Starter = std::move(starter);
}

void WaitMilliseconds(int milliseconds) {
    if (Waiter) {
        Waiter(milliseconds);
    } else {
        // The windows go on painting (and the desktop sees them hidden) while
        // the second copy comes up.
        QEventLoop loop;
        // Even at 0 ms the quit comes only once exec() handles events, so it cannot arrive before
        // the loop runs and be lost.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void SetWaiter(std::function<void(int)> waiter) {
    Waiter = std::move(waiter);
}

void EndProgram() {
    if (Ender) {
        Ender();
    } else {
        // This only asks the event loops to return, so the caller's remaining code still runs
        // after it.
        QCoreApplication::exit(0);
    }
}

void SetProgramEnder(std::function<void()> ender) {
    Ender = std::move(ender);
}
