#include "ui/edit_config.h"

TEditConfig* EditConfig = nullptr;

TEditConfig::TEditConfig(QWidget* mainWindow) : QDialog(nullptr), m_mainWindow(mainWindow) {
    setWindowTitle(QStringLiteral("Edit VOLSCOUT Configuration"));
    resize(579, 398);
}

void TEditConfig::ShowModal() { exec(); }
