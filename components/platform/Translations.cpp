/*
 * Loads the translation catalogues that match a locale and keeps them installed in the application
 * object, which must therefore exist first, until the destructor takes them out again.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

TTranslations::TTranslations(const QLocale& locale)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    // Ours are built into the program; Qt's come with Qt.
    const std::pair<const char*, QString> catalogues[] = {
        {"showcase", QStringLiteral(":/i18n")},
        {"qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
    };
    for (const auto& [name, folder] : catalogues) {
        auto translator = std::make_unique<QTranslator>();
        // For de_DE this tries names such as showcase_de_DE.qm, then showcase_de.qm; a catalogue
        // that is not found is skipped and its translator freed.
        if (translator->load(locale, QString::fromLatin1(name), QStringLiteral("_"), folder)) {
            // Qt searches the latest installed first, so qtbase is asked before showcase.
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
    }
}

TTranslations::~TTranslations()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}
