// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

namespace tessaly {

// Loads Tessaly's own texts (built into the program) and Qt's (the standard dialogs, from the
// system's Qt translations) for `locale`; English needs neither. Returns whether Tessaly's own
// translation was found.
bool installTranslations(QCoreApplication& app, const QLocale& locale);

} // namespace tessaly
