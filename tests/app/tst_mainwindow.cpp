/*
 * Checks the main window in a temporary working directory: its fixed geometry, the floating input
 * buttons, the widgets that must stay hidden, and the widgets locked until a link exists. It also
 * checks the state right after construction, the language read from FontSize.ini and switched at
 * run time, the reuse of translators, the width of waiting dialogs, the naming of fields for
 * screen readers, and the developer's message boxes. Each test builds its own window through
 * build(), which refuses any dialog during construction. init() deletes FontSize.ini first, and
 * cleanup() destroys the window and the application's translators, so no test inherits another's
 * language or widgets.
 */
#include "currentwindow.h"
#include "devicesession.h"
#include "dialoganswerer.h"
#include "interfacelanguage.h"
#include "mainwindow.h"
#include "sessionstates.h"
#include "tempworkdir.h"
#include "waitingwidget.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTranslator>
#include <QValidator>
#include <QtTest>
#include <memory>

namespace {
// Uninstalls and deletes each translator parented to the application object, so a language
// installed during one test does not carry into the next.
void removeTranslators()
{
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The size of every waiting dialog shown while it lives.
class WaitingSizes : public QObject
{
public:
    // An application-wide filter sees the Show event of every widget. Removing it in the
    // destructor limits `seen` to dialogs shown while this object exists.
    WaitingSizes() { qApp->installEventFilter(this); }
    ~WaitingSizes() override { qApp->removeEventFilter(this); }
    QVector<QSize> seen;

protected:
    // Returning false lets every event, Show included, go on to its widget unchanged; the filter
    // only notes sizes.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *w = qobject_cast<WaitingWidget *>(o))
                seen << w->size();
        return false;
    }
};

// Widgets the frame disables until a link exists.
const QStringList lockedSet = {
    "rowCbx",
    "columnCbx",
    "selectSceneBtn",
    "inBtn_1",
    "inBtn_2",
    "inBtn_3",
    "inBtn_4",
    "currentChannelCBox",
    "page1",
    "page2",
    "page3",
    "frame_processing",
    "checkBox",
    "ckx_showWindow",
    "cbx_windowLevel",
    "ckx_enableAudio",
    "ckx_freezeWindow",
    "ckx_solidColor",
    "ldt_colorR",
    "ldt_colorG",
    "ldt_colorB",
    "btn_openColorPalette",
    "ptn_singleScreenModel",
    "ptn_twoDivisionModel_OBOS",
    "ptn_twoScreenModel_leftRight",
    "ptn_twoDivisionModel_upDown",
    "ptn_fourDivisionModel",
    "ptn_fourDivisionModel_OBTS",
    "page4",
    "cbx_deinterlace",
    "ptn_refresh",
    "ptn_factoryDataReset",
};

// Widgets that must not become visible in any language, even after the control pages are unlocked.
// Names are spelled as the form spells them, such as hSdr_greenConrrection.
const QStringList hiddenSet = {
    "groupBox",
    "label_43",
    "cbx_language",
    "testButton",
    "pushButtonResetK5",
    "MyMessageButton",
    "label_32",
    "label_33",
    "label_34",
    "hSdr_blueCorrection",
    "hSdr_greenConrrection",
    "hSdr_skinCorrection",
    "ldt_blueCorrection",
    "ldt_greenCorrection",
    "ldt_skinCorrection",
    "ptn_openWindowModel",
    "ptn_overlayModel",
    "ptn_levelMode",
    "ckx_freezeAllWindows",
    "label_45",
    "label_46",
    "groupBox_5",
    "port",
    "IP",
    "label_2",
    "label_3",
    "label_sliceImage",
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    TempWorkingDir dir;
    // Reset in cleanup(), so each test works on a freshly built window.
    std::unique_ptr<MainWindow> window;

    // Looks up a child by object name. A missing widget gives a warning naming it and a nullptr,
    // which tests that check `w &&` report by name.
    template <typename T = QWidget> T *get(const char *name)
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }

    // Writes the settings file the window reads at construction; the ID written is what
    // language().index() returns afterwards. Truncate replaces what an earlier write left. A
    // failed open ends only this helper, through QVERIFY.
    void writeLanguage(int id)
    {
        QFile f(dir.filePath("FontSize.ini"));
        QVERIFY(f.open(QFile::WriteOnly | QFile::Truncate));
        f.write("[General]\nID=" + QByteArray::number(id) + "\n");
    }

    void build()
    {
        // Constructed with no expected answers, so any box raised while the window is built is
        // recorded as unexpected.
        DialogAnswerer noBox; // the frame asks nothing while it is built
        window = std::make_unique<MainWindow>();
    }

private slots:
    void initTestCase() { QVERIFY(dir.enter()); }
    void cleanupTestCase() { dir.leave(); }
    // Without the file the window starts in its default language; only the tests that call
    // writeLanguage() pick another.
    void init() { QFile::remove(dir.filePath("FontSize.ini")); }
    void cleanup()
    {
        window.reset();
        removeTranslators();
    }

    void windowGeometry()
    {
        build();
        QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window->size(), QSize(1260, 756));
        QCOMPARE(window->minimumSize(), QSize(1260, 635));
        QCOMPARE(window->maximumWidth(), 1260);
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        window->show();
        // Width is held at 1260 by the maximum width; 900 high is accepted.
        window->resize(1400, 900);
        QCOMPARE(window->size(), QSize(1260, 900));
        // A request 500 high is raised to the 635 minimum, and the width stays 1260.
        window->resize(1000, 500);
        QCOMPARE(window->size(), QSize(1260, 635));
    }

    // The four input buttons float over the left column; they must sit inside
    // the input group whatever the language, and above the other widgets.
    void inputButtonsSitInTheirGroup()
    {
        build();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *central = window->centralWidget();
        auto *group = get("groupBox_inputSource");
        // The group's origin is mapped into the central widget's coordinates, because the buttons
        // are children of the central widget, not of the group.
        const QRect groupRect(group->mapTo(central, QPoint(0, 0)), group->size());
        // Positions relative to the central widget: two columns 85 px apart and two rows 30 px
        // apart.
        const QList<QPoint> home = {{20, 175}, {105, 175}, {20, 205}, {105, 205}};
        for (int i = 0; i < 4; ++i) {
            auto *b = get<QPushButton>(qPrintable(QStringLiteral("inBtn_%1").arg(i + 1)));
            QCOMPARE(b->parentWidget(), central);
            QCOMPARE(b->pos(), home.at(i));
            QVERIFY2(groupRect.contains(b->geometry()), qPrintable(QStringLiteral("inBtn_%1").arg(i + 1)));
            // The widget found at the button's centre is the button itself, so nothing is stacked
            // above it there.
            QCOMPARE(central->childAt(b->geometry().center()), b);
        }
    }

    void hiddenWidgetsStayHidden_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("chinese") << 0;
        QTest::newRow("english") << 1;
        QTest::newRow("russian") << 2;
    }

    void hiddenWidgetsStayHidden()
    {
        QFETCH(int, language);
        build();
        window->show();
        window->changeLanguage(language);
        // Unlocking changes the state of many widgets, so the hidden set must also survive it.
        window->unlockControlPages();
        for (const QString &name : hiddenSet) {
            QWidget *w = get(qPrintable(name));
            QVERIFY2(w && !w->isVisible(), qPrintable(name));
        }
    }

    void lockAndUnlock()
    {
        build();
        // Locked from construction on.
        for (const QString &name : lockedSet) {
            QWidget *w = get(qPrintable(name));
            QVERIFY2(w && !w->isEnabled(), qPrintable(name));
        }
        // Connecting stays possible, and so does saving (not part of the set).
        // Offline editing can be chosen while locked (on the developer page).
        for (const char *name :
             {"connect", "NetConnectBtn", "DHCPon", "ptn_saveAll", "groupBox_3", "rightTBox", "ptn_offLine"})
            QVERIFY2(get(name)->isEnabled(), name);

        window->unlockControlPages();
        for (const QString &name : lockedSet) {
            // This button's state depends on the chosen layout and is checked on its own below.
            if (name == "selectSceneBtn")
                continue;
            QVERIFY2(get(qPrintable(name))->isEnabled(), qPrintable(name));
        }
        QVERIFY(get("ptn_saveAll")->isEnabled());
        // "Modify" is offered only for a layout other than the applied one.
        QVERIFY(!get("selectSceneBtn")->isEnabled());
        // Row index 2 differs from the applied row, which is still the one from construction. The
        // button's state is only re-evaluated by unlockControlPages(), hence the call after each
        // change.
        get<QComboBox>("rowCbx")->setCurrentIndex(2);
        window->unlockControlPages();
        QVERIFY(get("selectSceneBtn")->isEnabled());
        // With the applied row equal to the chosen one, there is nothing to modify and the button
        // is disabled again.
        window->appliedRowIndex = 2;
        window->unlockControlPages();
        QVERIFY(!get("selectSceneBtn")->isEnabled());

        // Locking again disables the whole set, while saving stays available.
        window->lockControlPages();
        for (const QString &name : lockedSet)
            QVERIFY2(!get(qPrintable(name))->isEnabled(), qPrintable(name));
        QVERIFY(get("ptn_saveAll")->isEnabled());
    }

    void constructionState()
    {
        build();
        auto *row = get<QComboBox>("rowCbx");
        auto *column = get<QComboBox>("columnCbx");
        // Nine rows to choose from; the column list's ninth entry reads "9".
        QCOMPARE(row->count(), 9);
        QCOMPARE(column->itemText(8), QStringLiteral("9"));
        QCOMPARE(row->currentIndex(), 0);
        QCOMPARE(column->currentIndex(), 0);
        QCOMPARE(row->font().family(), QStringLiteral("微软雅黑"));
        QVERIFY(!get<QLabel>("label_7")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(get("DHCPon")->isEnabled());
        QVERIFY(!get("DHCPoff")->isEnabled());
        QCOMPARE(get<QToolBox>("rightTBox")->count(), 6); // the five pages of the form and the presets
        QCOMPARE(get<QToolBox>("rightTBox")->widget(5)->objectName(), QStringLiteral("presetsPage"));
        QCOMPARE(get<QToolBox>("rightTBox")->currentIndex(), 0);
        QCOMPARE(get<QComboBox>("currentChannelCBox")->count(), 4);
        QCOMPARE(window->currentSceneIndex, 0);
        QCOMPARE(window->currentWindow()->index(), 0);
        QCOMPARE(window->session()->connectionStatusRow(), 1);
        QCOMPARE(window->statusLine(), QStringLiteral("连接状态: 未连接"));

        auto *speed = get<QLineEdit>("lineEdit_speed");
        auto *serialSpeed = get<QLineEdit>("lineEdit_speed_2");
        QCOMPARE(speed->text(), QStringLiteral("55"));
        QCOMPARE(serialSpeed->text(), QStringLiteral("110"));
        // `pos` is shared by all the validate() calls below.
        int pos = 0;
        QString typed = QStringLiteral("5a");
        // A letter in the entry makes it invalid, not merely intermediate.
        QCOMPARE(speed->validator()->validate(typed, pos), QValidator::Invalid);
        typed = QStringLiteral("120");
        QCOMPARE(serialSpeed->validator()->validate(typed, pos), QValidator::Acceptable);
        // At most four digits: 99999 ms cannot be typed.
        for (QLineEdit *e : {speed, serialSpeed}) {
            typed = QStringLiteral("9999");
            QCOMPARE(e->validator()->validate(typed, pos), QValidator::Acceptable);
            typed = QStringLiteral("99999");
            QCOMPARE(e->validator()->validate(typed, pos), QValidator::Invalid);
        }
    }

    // Slider ranges equal their picture value ranges; both timer pairs start
    // disabled.
    void pictureControls()
    {
        build();
        const QList<std::tuple<const char *, int, int>> ranges = {
            {"hSdr_luminance", -1024, 1024},     {"hSdr_contrastRatio", 0, 399},  {"hSdr_hue", -180, 180},
            {"hSdr_verticalSharpness", -10, 10}, {"hSdr_greenConrrection", 0, 4}, {"hSdr_2p2Timer", 0, 15},
            {"hSdr_PanelGammaMode", 0, 3}};
        // Each tuple gives a slider name and its expected minimum and maximum; a missing slider
        // fails under its name.
        for (const auto &[name, lo, hi] : ranges) {
            auto *s = get<QSlider>(name);
            QVERIFY2(s && s->minimum() == lo && s->maximum() == hi, name);
        }
        QCOMPARE(get<QSlider>("hSdr_luminance")->pageStep(), 0);
        // Even unlocked, both timer sliders and their edit fields stay disabled.
        window->unlockControlPages();
        for (const char *name : {"hSdr_2p2Timer", "ldt_2p2Timer", "hSdr_2p3Timer", "ldt_2p3Timer"})
            QVERIFY2(!get(name)->isEnabled(), name);
        QVERIFY(!get<QPushButton>("ptn_singleScreenModel")->icon().isNull());
        QVERIFY(!get<QPushButton>("ptn_twoDivisionModel_OBOS")->icon().isNull());
    }

    void languageFromSettings_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("saveAll");
        QTest::addColumn<QString>("page1");
        QTest::addColumn<QString>("status");
        QTest::newRow("chinese") << 0 << "中文"
                                 << "保存所有配置"
                                 << "视图调整"
                                 << "连接状态: 未连接";
        QTest::newRow("english") << 1 << "English"
                                 << "Save all config"
                                 << "View Adjustment"
                                 << "Connection status: Not Connected";
        QTest::newRow("russian") << 2 << "русский"
                                 << "Сохранить все настройки"
                                 << "Регулировка вида"
                                 << "Статус соединения: Нет связи";
    }

    void languageFromSettings()
    {
        QFETCH(int, id);
        QFETCH(QString, selector);
        QFETCH(QString, saveAll);
        QFETCH(QString, page1);
        QFETCH(QString, status);
        writeLanguage(id);
        build();
        // The index read from FontSize.ini equals the ID written there.
        QCOMPARE(window->language().index(), id);
        QCOMPARE(get<QComboBox>("cbx_language")->currentText(), selector);
        QCOMPARE(get<QPushButton>("ptn_saveAll")->text(), saveAll);
        QCOMPARE(get<QToolBox>("rightTBox")->itemText(0), page1);
        QCOMPARE(window->statusLine(), status);
        // Only Russian (ID 2) widens the waiting dialog to 450; the other languages keep 250.
        QCOMPARE(window->language().waitingDialogSize(), QSize(id == 2 ? 450 : 250, 100));
    }

    void switchingBackRestoresChinese()
    {
        build();
        // English changes both button texts and group titles, so switching back shows whether
        // every Chinese text is restored.
        window->changeLanguage(1);
        QCOMPARE(get<QPushButton>("DHCPon")->text(), QStringLiteral("ON"));
        QCOMPARE(get<QGroupBox>("groupBox_2")->title(), QStringLiteral("Wall Mode"));
        window->changeLanguage(0);
        QCOMPARE(get<QGroupBox>("groupBox_2")->title(), QStringLiteral("拼接模式"));
        QCOMPARE(get<QPushButton>("ptn_saveAll")->text(), QStringLiteral("保存所有配置"));
        QCOMPARE(get<QPushButton>("DHCPon")->text(), QStringLiteral("打开"));
        QCOMPARE(get<QPushButton>("inBtn_3")->text(), QStringLiteral("输入 3"));
    }

    void liveLinkTextsSurviveSwitch_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("openButton");
        QTest::addColumn<QString>("connectButton");
        QTest::newRow("russian serial") << 2 << true << false << "Закрыть порт RS232"
                                        << "подключиться к серверу";
        // While connected the connect button offers to disconnect, never the state.
        QTest::newRow("english both") << 1 << true << true << "close the Serial Port"
                                      << "Disconnect";
        QTest::newRow("chinese network") << 0 << false << true << "打开串口"
                                         << "断开连接";
        QTest::newRow("russian network") << 2 << false << true << "Пинг RS232"
                                         << "Отсоедини";
    }

    void liveLinkTextsSurviveSwitch()
    {
        QFETCH(int, language);
        QFETCH(bool, serial);
        QFETCH(bool, network);
        QFETCH(QString, openButton);
        QFETCH(QString, connectButton);
        build();
        // Marks the serial and network links as up or down without a device. The language switch
        // must then derive the open and connect button texts from that live state, as the data
        // rows expect.
        setLinksForTesting(window->session(), serial, network);
        window->changeLanguage(language);
        QCOMPARE(get<QPushButton>("openButton")->text(), openButton);
        QCOMPARE(get<QPushButton>("connect")->text(), connectButton);
    }

    // Switching back and forth keeps one translator per language.
    void switchingReusesTranslators()
    {
        build();
        // Ten switches in all; the translator count below must not grow with them.
        for (int i = 0; i < 5; ++i) {
            window->changeLanguage(2);
            window->changeLanguage(1);
        }
        // Ours for each language, and Qt's own for Chinese and Russian.
        QCOMPARE(window->findChildren<QTranslator *>().size(), 5);
        QCOMPARE(get<QGroupBox>("groupBox_2")->title(), QStringLiteral("Wall Mode"));
        window->changeLanguage(2);
        QCOMPARE(get<QGroupBox>("groupBox_2")->title(), QStringLiteral("Режим видеостены"));
        // An unknown language falls back to whatever older translators hold.
        window->changeLanguage(9);
        QCOMPARE(get<QGroupBox>("groupBox_2")->title(), QStringLiteral("Режим видеостены"));
    }

    // The waiting dialogs the window shows (here the picture reset's seven).
    void russianWidensWaitingDialogs()
    {
        build();
        // The spy and the answerer live only for one reset, so each call counts that reset's
        // dialogs alone. The single OK answers the one box the reset raises.
        auto shownSizes = [this] {
            WaitingSizes sizes;
            DialogAnswerer answer(DialogAnswerer::Ok);
            window->on_btn_page2Reset_clicked();
            return sizes.seen;
        };
        window->changeLanguage(2);
        QCOMPARE(shownSizes(), QVector<QSize>(7, QSize(450, 100)));
        window->changeLanguage(1);
        QCOMPARE(shownSizes(), QVector<QSize>(7, QSize(250, 100)));
        // An unknown index leaves the size alone.
        window->changeLanguage(2);
        // Index 5 is stored as the language index, but the size set for Russian, 450, is kept.
        window->changeLanguage(5);
        QCOMPARE(window->language().index(), 5);
        QCOMPARE(shownSizes(), QVector<QSize>(7, QSize(450, 100)));
    }

    // Screen readers: a field is named by the label beside it (its buddy) or,
    // when it has no label or text of its own, by an accessible name.
    void everyFieldIsNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("chinese") << 0;
        QTest::newRow("russian") << 2;
    }

    void everyFieldIsNamed()
    {
        QFETCH(int, language);
        build();
        window->changeLanguage(language);
        // A widget that is some label's buddy takes its name from that label.
        QSet<QWidget *> buddies;
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->buddy())
                buddies << l->buddy();
        QList<QWidget *> fields;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Hidden widgets, widgets without an object name, and Qt's internal "qt_" children are
            // left out.
            if (w->isHidden() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QSlider *>(w))
                fields << w;
            else if (auto *b = qobject_cast<QPushButton *>(w); b && b->text().isEmpty())
                fields << w;
        }
        // More than 40 fields shows the search actually reached the form's controls.
        QVERIFY(fields.size() > 40);
        for (QWidget *w : fields) {
            if (qobject_cast<QComboBox *>(w->parentWidget()))
                continue; // a combo box's own line edit
            const bool named = buddies.contains(w) || !w->accessibleName().trimmed().isEmpty();
            QVERIFY2(named, qPrintable(w->objectName()));
        }
        // The hue field's name matches its label text with whitespace simplified, so the two read
        // alike.
        QCOMPARE(get("ldt_hue")->accessibleName(), get<QLabel>("label_hue")->text().simplified());
    }

    void developerMessageBoxes()
    {
        build();
        // Four answers, used in the order the boxes appear.
        DialogAnswerer answers({DialogAnswerer::Ok, DialogAnswerer::Escape, DialogAnswerer::CloseButton,
                                DialogAnswerer::Cancel});
        // Called by name through the meta-object, as a slot like this one would be.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_MyMessageButton_clicked"));
        QStringList titles;
        for (const auto &seen : answers.seen())
            titles << seen.title;
        QCOMPARE(titles, (QStringList{"测试警告", "测试错误", "测试信息", "测试询问"}));
        // Only the fourth box, a question, carries a second button.
        QCOMPARE(answers.seen().at(3).buttons, (QStringList{"确认", "取消"}));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
