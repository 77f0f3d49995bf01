#pragma once
// Qt's own Japanese texts (standard buttons Yes/No/Cancel, file dialogs), so the standard parts of the
// program read in Japanese like its messages. The translations come with Qt (qtbase_ja.qm in Qt's
// translations folder, Debian package qt6-translations-l10n).
class QCoreApplication;

namespace plat {

// Installs qtbase_ja into app; false when the file is missing (the texts stay in English).
bool installQtTranslations(QCoreApplication& app);

}  // namespace plat
