// Qt's own dialogs (file, print, colour, font and input dialogs, the standard buttons) speak the
// program's language, Simplified Chinese, whatever the machine's locale: Qt's translations are
// installed as each program's application object is made, so that the host, the tools and every
// test executable that links the window layer get them. Without the translation files (Debian's
// qt6-translations-l10n) Qt's own texts stay in English.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void InstallQtTranslations()
{
    // Owned by the application object, which outlives every dialog.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallQtTranslations)
