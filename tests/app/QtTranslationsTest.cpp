// Qt's own texts, such as the standard buttons of its dialogs, follow a Chinese system; the
// window's own texts are written in Chinese already and need no translation.
#include "app/QtTranslations.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

using namespace formsift;

TEST(QtTranslations, QtsOwnDialogTextsAreChineseOnAChineseSystemOnly)
{
    if (!QFile::exists(qtTranslationsFolder() + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's translations are not installed (on Debian: the package qttranslations5-l10n)";
    struct Case {
        QLocale locale;
        QString cancel;
        QString open;
    };
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), "取消", "打开"},
        {QLocale(QLocale::Chinese, QLocale::Singapore), "取消", "打开"},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "取消", "開啟"},
        {QLocale(QLocale::Chinese, QLocale::HongKong), "取消", "開啟"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Cancel", "Open"},
        // Qt has Japanese texts too, but only a Chinese system is given Qt's translation.
        {QLocale(QLocale::Japanese, QLocale::Japan), "Cancel", "Open"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const std::unique_ptr<QTranslator> translator(installQtTranslations(*qApp, c.locale));
        EXPECT_EQ(translator != nullptr, c.locale.language() == QLocale::Chinese);
        const QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), c.cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), c.open);
    }
}
