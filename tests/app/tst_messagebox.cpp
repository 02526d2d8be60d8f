/*
 * Checks MyMessageBox's question, error, information and warning boxes: what each returns for each
 * way of closing it, its button texts under each catalogue, its layout, its growth and scrolling
 * for long texts, and which kinds are fixed in size. It also checks DialogAnswerer, the helper
 * other tests rely on. Each box function is wrapped as a Box so data rows can carry it.
 * runInspecting() looks at a dialog while it is open: a zero-delay timer fires inside the box's
 * modal event loop, inspects the dialog and accepts it, and only then does the box call return.
 */
#include "dialoganswerer.h"
#include "mymessagebox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>
#include <functional>

using Box = std::function<bool(const QString &, const QString &)>;
// Declared as metatypes so QTest data columns can hold a Box and an answer.
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(DialogAnswerer::Answer)

namespace {
// Each wrapper opens its box without a parent widget.
Box questionBox = [](const QString &t, const QString &x) { return MyMessageBox::question(nullptr, t, x); };
Box errorBox = [](const QString &t, const QString &x) { return MyMessageBox::error(nullptr, t, x); };
Box informationBox = [](const QString &t, const QString &x) {
    return MyMessageBox::information(nullptr, t, x);
};
Box warningBox = [](const QString &t, const QString &x) { return MyMessageBox::warning(nullptr, t, x); };

// Runs a box and, while it is open, hands the dialog to inspect().
bool runInspecting(const Box &box, const std::function<void(QDialog *)> &inspect)
{
    // The timer's callback runs only once the box's own event loop is processing events. The QTRY
    // waits for the dialog to become the active modal widget, and accepting it lets the box call
    // below return.
    QTimer::singleShot(0, [inspect] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        inspect(dialog);
        dialog->accept();
    });
    // Fixed title and text; callers that need their own text supply it through their own Box.
    return box(QStringLiteral("标题"), QStringLiteral("内容"));
}
} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:

    void results_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<DialogAnswerer::Answer>("answer");
        QTest::addColumn<bool>("result");

        const QList<QPair<const char *, Box>> kinds = {{"question", questionBox},
                                                       {"error", errorBox},
                                                       {"information", informationBox},
                                                       {"warning", warningBox}};
        // For every kind, OK yields true, while Escape and the title bar's close button both yield
        // false.
        for (const auto &k : kinds) {
            QTest::addRow("%s ok", k.first) << k.second << DialogAnswerer::Ok << true;
            QTest::addRow("%s escape", k.first) << k.second << DialogAnswerer::Escape << false;
            QTest::addRow("%s close button", k.first) << k.second << DialogAnswerer::CloseButton << false;
        }
        // Cancel is tested only on the question.
        QTest::addRow("question cancel") << questionBox << DialogAnswerer::Cancel << false;
    }

    void results()
    {
        QFETCH(Box, box);
        QFETCH(DialogAnswerer::Answer, answer);
        QFETCH(bool, result);
        // One expected dialog, answered as the row says; last() keeps its title and text.
        DialogAnswerer answerer(answer);
        QCOMPARE(box(QStringLiteral("警告"), QStringLiteral("确定要重置吗？")), result);
        QCOMPARE(answerer.last().title, QStringLiteral("警告"));
        // Compared by containment, not equality.
        QVERIFY(answerer.last().text.contains(QStringLiteral("确定要重置吗？")));
    }

    // The buttons speak the language of the program's catalogue in force; with
    // none, the Chinese of the source texts.
    void buttonTexts_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("questionButtons");
        QTest::addColumn<QStringList>("infoButtons");
        QTest::newRow("no catalogue") << QString() << QStringList{"确认", "取消"} << QStringList{"确认"};
        QTest::newRow("chinese") << ":/res/lanague_cn.qm" << QStringList{"确认", "取消"}
                                 << QStringList{"确认"};
        QTest::newRow("english") << ":/res/lanague_en.qm" << QStringList{"OK", "Cancel"} << QStringList{"OK"};
        QTest::newRow("russian") << ":/res/lanague_ru.qm" << QStringList{"Да", "отменить"}
                                 << QStringList{"Да"};
    }

    void buttonTexts()
    {
        QFETCH(QString, catalogue);
        QFETCH(QStringList, questionButtons);
        QFETCH(QStringList, infoButtons);
        QTranslator translator; // removes itself when it goes
        // The row without a catalogue installs nothing, leaving the source texts.
        if (!catalogue.isEmpty()) {
            QVERIFY(translator.load(catalogue));
            QCoreApplication::installTranslator(&translator);
        }
        // The question gets Cancel and the information box OK, so seen() holds them at 0 and 1.
        DialogAnswerer answerer({DialogAnswerer::Cancel, DialogAnswerer::Ok});
        MyMessageBox::question(nullptr, "q", "q");
        MyMessageBox::information(nullptr, "i", "i");
        QCOMPARE(answerer.seen().at(0).buttons, questionButtons);
        QCOMPARE(answerer.seen().at(1).buttons, infoButtons);
    }

    // Icon at (20, 5) scaled to 50 x 50, text 20 px to its right, the box as wide
    // as the text plus 50 and 100 high; buttons 80 x 30.
    void geometry()
    {
        // Twelve copies make a single line wider than 600 px, as checked below.
        const QString longText = QString(QStringLiteral("很长的消息文本")).repeated(12);
        int labelRight = 0;
        QSize boxSize;
        runInspecting(
            [&](const QString &t, const QString &) { return MyMessageBox::warning(nullptr, t, longText); },
            [&](QDialog *dialog) {
                QLabel *icon = nullptr, *text = nullptr;
                for (QLabel *l : dialog->findChildren<QLabel *>())
                    (!l->pixmap(Qt::ReturnByValue).isNull() ? icon : text) = l;
                QVERIFY(icon && text);
                QCOMPARE(icon->geometry(), QRect(20, 5, 50, 50));
                // The text's x of 90 is the icon's 20 plus its width of 50 plus a 20 px gap.
                QCOMPARE(text->pos(), QPoint(90, 25));
                QCOMPARE(text->text(), longText);
                QVERIFY(!text->wordWrap());
                labelRight = text->x() + text->width();
                boxSize = dialog->size();
                for (QPushButton *b : dialog->findChildren<QPushButton *>())
                    QCOMPARE(b->size(), QSize(80, 30));
                QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
            });
        QVERIFY(labelRight > 600);
        // The box is 50 wider than where the text ends.
        QCOMPARE(boxSize, QSize(labelRight + 50, 100));
    }

    // Lines enough to pass the usual 100 px make the box taller, so the text ends
    // above the buttons; more than the screen holds scroll above them.
    void longTextsEndAboveTheButtons_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("four") << 4 << false;
        QTest::newRow("twelve") << 12 << false;
        // Three hundred lines exceed the screen's height, so they scroll.
        QTest::newRow("three hundred") << 300 << true;
    }
    void longTextsEndAboveTheButtons()
    {
        QFETCH(int, lines);
        QFETCH(bool, scrolls);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("窗口 %1 luminance：应为 10，读到 20").arg(i + 1);
        runInspecting(
            [&](const QString &t, const QString &) {
                return MyMessageBox::warning(nullptr, t, text.join(QLatin1Char('\n')));
            },
            [&](QDialog *dialog) {
                QLabel *label = nullptr;
                for (QLabel *l : dialog->findChildren<QLabel *>())
                    if (l->pixmap(Qt::ReturnByValue).isNull())
                        label = l;
                QVERIFY(label);
                auto *scroll = dialog->findChild<QScrollArea *>();
                // A scroll area exists exactly when the row expects scrolling.
                QCOMPARE(scroll != nullptr, scrolls);
                // What the dialog shows of the text.
                const QRect shown = scroll ? scroll->geometry()
                                           : QRect(label->mapTo(dialog, QPoint(0, 0)), label->size());
                if (scroll)
                    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
                for (QPushButton *b : dialog->findChildren<QPushButton *>())
                    QVERIFY2(b->mapTo(dialog, QPoint(0, 0)).y() >= shown.bottom(),
                             qPrintable(QStringLiteral("button at %1, text to %2")
                                            .arg(b->mapTo(dialog, QPoint(0, 0)).y())
                                            .arg(shown.bottom())));
                // Even for the longest text, the dialog is no taller than the primary screen's
                // available area.
                QVERIFY(dialog->height() <= QGuiApplication::primaryScreen()->availableGeometry().height());
                QVERIFY(shown.right() <= dialog->width());
            });
    }

    void onlyQuestionIsFixedSize_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("question") << questionBox << true;
        QTest::newRow("error") << errorBox << false;
        QTest::newRow("information") << informationBox << false;
        QTest::newRow("warning") << warningBox << false;
    }

    void onlyQuestionIsFixedSize()
    {
        QFETCH(Box, box);
        QFETCH(bool, fixed);
        bool wasFixed = false;
        // A dialog counts as fixed when its minimum and maximum sizes are equal.
        runInspecting(box, [&](QDialog *d) { wasFixed = d->minimumSize() == d->maximumSize(); });
        QCOMPARE(wasFixed, fixed);
    }

    // The answerer itself: it records a sequence and reports when a dialog is
    // missing or when one nobody expected appears.
    void answererRecordsSequence()
    {
        DialogAnswerer answerer({DialogAnswerer::Ok, DialogAnswerer::Cancel});
        QVERIFY(MyMessageBox::warning(nullptr, "a", "first"));
        QVERIFY(!MyMessageBox::question(nullptr, "b", "second"));
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen().at(0).title, QStringLiteral("a"));
        QCOMPARE(answerer.seen().at(1).text, QStringLiteral("second"));
        // done() is true once every expected answer has been used.
        QVERIFY(answerer.done());
    }

    void answererClosesUnexpectedDialog()
    {
        DialogAnswerer answerer;
        // With no answers expected, the error box is still closed, which returns false, and it is
        // counted as unexpected.
        QVERIFY(!MyMessageBox::error(nullptr, "x", "nobody expected this"));
        QCOMPARE(answerer.unexpectedCount(), 1);
        QVERIFY(answerer.problem().contains("nobody expected this"));
        // forgive() accepts the problem recorded here, since this test causes it on purpose.
        answerer.forgive();
    }

    void answererReportsMissingDialog()
    {
        DialogAnswerer answerer(DialogAnswerer::Ok);
        // No dialog opens within 50 ms, so the one expected OK is never used.
        QVERIFY(!answerer.waitDone(50));
        QVERIFY(answerer.problem().contains("never appeared"));
        answerer.forgive();
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
