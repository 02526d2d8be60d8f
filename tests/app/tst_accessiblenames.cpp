// Every control a user can reach is announced by a name of its own, in the
// language in force: the main window (with its title bar and every page of
// its page box) and the connection window, in Chinese, English and Russian.
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "networkdialog.h"
#include "tempworkdir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QToolBox>
#include <QTranslator>
#include <QtTest>

namespace {

void removeTranslators()
{
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// A control the user works with, as opposed to one that only shows something
// or is a part of a larger control (the editor inside a combo or spin box, the
// headers and scroll bars of a table).
bool interactive(const QWidget *w)
{
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w))
        return false;
    if (qobject_cast<const QLineEdit *>(w) && (qobject_cast<const QComboBox *>(w->parentWidget()) ||
                                               qobject_cast<const QAbstractSpinBox *>(w->parentWidget())))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// What a screen reader announces: the accessible name, or for a button or a
// check box its own text, as Qt falls back to it.
QString announcedName(const QWidget *w)
{
    QString name = w->accessibleName();
    if (name.isEmpty())
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            name = b->text().remove(QLatin1Char('&'));
    return name.simplified();
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

// The visible interactive controls of `window`; each page of a page box is
// brought forward in turn, so controls on pages not shown at first count too.
QList<QWidget *> visibleControls(QWidget *window)
{
    QList<QWidget *> found;
    auto collect = [&] {
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisible() && w->window() == window && interactive(w) && !found.contains(w))
                found << w;
    };
    collect();
    for (QToolBox *pages : window->findChildren<QToolBox *>()) {
        if (!pages->isVisible())
            continue;
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            collect();
        }
        pages->setCurrentIndex(shown);
    }
    return found;
}

// Controls without a name, and names that more than one control carries.
QStringList namingProblems(QWidget *window)
{
    QStringList problems;
    QMap<QString, QStringList> owners;
    const QList<QWidget *> controls = visibleControls(window);
    if (controls.size() < 5)
        problems << QStringLiteral("only %1 controls found").arg(controls.size());
    for (QWidget *w : controls) {
        const QString name = announcedName(w);
        if (name.isEmpty())
            problems << describe(w) + QStringLiteral(": no name");
        else
            owners[name] << describe(w);
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            problems << QStringLiteral("\"%1\" names %2").arg(it.key(), it.value().join(QLatin1String(", ")));
    return problems;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

    TempWorkingDir dir;
    QPointer<MainWindow> window;

private slots:
    void initTestCase() { QVERIFY(dir.enter()); } // no FontSize.ini: Chinese at start
    void cleanupTestCase() { dir.leave(); }
    void cleanup()
    {
        delete window;
        removeTranslators();
    }

    // Each language is reached by a switch from the one before, so names set
    // once at start and never renewed are caught as well as missing ones.
    void everyControlNamedOnce()
    {
        {
            DialogAnswerer noBox;
            window = new MainWindow;
            // Port 23 may be taken by another program on this machine; the
            // window says so and carries on, which is not what is tested here.
            if (noBox.problem().contains(QLatin1String("udp socket create error")))
                noBox.forgive();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        NetworkDialog *connection = window->networkDialog;
        QVERIFY(connection);
        connection->show();
        QVERIFY(QTest::qWaitForWindowExposed(connection));

        QMap<int, QString> layerNames;
        for (const int language : {0, 1, 2, 0}) {
            window->changeLanguage(language);
            QCoreApplication::processEvents();
            const QString tag = QStringLiteral("language %1").arg(language);
            QStringList problems;
            for (const QString &p : namingProblems(window))
                problems << QLatin1String("main window: ") + p;
            for (const QString &p : namingProblems(connection))
                problems << QLatin1String("connection window: ") + p;
            // One line each: a failure message is cut short, the log is not.
            for (const QString &p : qAsConst(problems))
                qWarning("%s: %s", qPrintable(tag), qPrintable(p));
            QVERIFY2(problems.isEmpty(),
                     qPrintable(tag + QStringLiteral(": %1 problems, listed above").arg(problems.size())));
            // The names follow the switch rather than keeping the first language.
            const QString name =
                announcedName(window->findChild<QWidget *>(QStringLiteral("cbx_windowLevel")));
            if (layerNames.contains(language))
                QCOMPARE(name, layerNames.value(language));
            else
                QVERIFY2(!layerNames.values().contains(name), qPrintable(tag + QLatin1String(": ") + name));
            layerNames.insert(language, name);
        }
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
