/*
 * Installs Qt's translations once, then checks that standard message box buttons and the plain
 * text editor's context menu show Chinese texts. Menu entries are compared after their access-key
 * and shortcut markup is stripped, so the check does not depend on how a platform decorates them.
 */
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ui/common/QtTranslations.hpp"

using namespace xf::ui;

// Qt's own texts (message box buttons, context menus) speak Chinese like the rest of the program.
class TestQtInChinese : public QObject {
    Q_OBJECT

private:
    // The menu's entries as a user reads them: no access-key marks, no shortcut column.
    static QStringList entries(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            QString text = action->text();
            // Removes a "(&X)" access-key suffix, any lone "&", and a tab with the shortcut after
            // it; separators end up empty and are skipped.
            text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\t.*$")));
            if (!text.isEmpty()) texts << text;
        }
        return texts;
    }

private slots:
    void initTestCase() { QVERIFY(installQtTranslations()); }

    void messageBoxButtonsReadChinese() {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    }

    void textBoxContextMenuReadsChinese() {
        QPlainTextEdit edit(QStringLiteral("甲乙"));
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        const QStringList texts = entries(*menu);
        QVERIFY2(texts.contains(QStringLiteral("复制")), qPrintable(texts.join(u' ')));
        QVERIFY2(texts.contains(QStringLiteral("粘贴")), qPrintable(texts.join(u' ')));
        // An English Copy entry would mean the translations were not applied to the menu.
        QVERIFY2(!texts.contains(QStringLiteral("Copy")), qPrintable(texts.join(u' ')));
    }
};

QTEST_MAIN(TestQtInChinese)
#include "TestQtInChinese.moc"
