#pragma once

#include <QLocale>
#include <memory>
#include <vector>

class QTranslator;

/// The program's own texts and Qt's (the message box's buttons, the edits' menus) in
/// the language of `locale`, for as long as the object lives. English, the language
/// the texts are written in, loads nothing.
class TTranslations {
public:
    explicit TTranslations(const QLocale& locale);
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    /// How many catalogues were found and installed.
    int Installed() const { return int(m_translators.size()); }

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};
