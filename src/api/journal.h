#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <optional>

// What happened to the processors while nobody looked: links going down and
// coming back, presets applied and by whom, read-backs, inputs losing their
// signal. One SQLite file (write-ahead log: a kill between two writes loses
// nothing already written), bounded by age and by number of records. Records
// are gathered and written together a moment later, so a burst of events
// never holds up the caller's event loop.
namespace w4 {

enum class JournalKind {
    LinkUp,
    LinkDown,
    Reconnecting,
    LinkBack,
    PresetApplied,
    ReadBack,
    InputSignal,
    CommandRefused,
    ScheduleRun,
};
// Stable names, as the API, w4ctl and the CSV export write them ("link-up").
QString journalKindName(JournalKind kind);
std::optional<JournalKind> journalKindByName(const QString &name);

struct JournalRecord
{
    qint64 id = 0; // given when written
    QDateTime atUtc;
    QString processor;
    JournalKind kind = JournalKind::LinkUp;
    QString source; // who did it: "window", "w4ctl", "api", "schedule", or empty
    QJsonObject details;
};

// A preset applied to `processor` by `source`: whether it took, the commands
// sent, the values read back otherwise (-1: nothing was read back), and why
// it failed.
JournalRecord presetAppliedRecord(const QString &processor, const QString &preset, const QString &source,
                                  bool ok, int sent, int differences, const QString &error = QString());

struct JournalFilter
{
    QDateTime since; // inclusive; invalid: from the first
    QDateTime until; // exclusive; invalid: to the last
    QString processor;
    std::optional<JournalKind> kind;
    int limit = 1000; // the newest this many, oldest first
};

struct JournalBounds
{
    int maxAgeDays = 90;
    int maxRecords = 200000;
};

class Journal : public QObject
{
    Q_OBJECT

public:
    explicit Journal(QObject *parent = nullptr);
    ~Journal() override; // writes what is still gathered

    // journal.sqlite in the user's data folder (~/.local/share/w4control/).
    static QString defaultPath();

    // Creates the file and its folder when missing. False with the reason.
    bool open(const QString &path, QString *error);
    bool isOpen() const;
    void close();

    void setBounds(const JournalBounds &bounds) { limits = bounds; }
    // How long a write may wait while another program holds the file (set
    // before open). A window keeps it short and writes a moment later
    // instead; a one-shot tool may wait.
    void setLockWaitMs(int ms) { lockWaitMs = ms; }
    JournalBounds bounds() const { return limits; }

    // Taken at once and announced; written within `writeDelayMs` (nothing is
    // kept while the journal is not open). A record without a time gets the
    // current one.
    void add(JournalRecord record);
    // Writes what is gathered now, then keeps the bounds; false when the
    // file refused the write (the records stay gathered for the next try).
    bool flush(QString *error = nullptr);
    int pendingCount() const { return int(pending.size()); }

    QVector<JournalRecord> records(const JournalFilter &filter);
    qint64 count();

    // One line per record: time (UTC, ISO 8601), processor, kind, source,
    // details as JSON; fields quoted where they need it.
    static QByteArray toCsv(const QVector<JournalRecord> &records);

    static constexpr int writeDelayMs = 200;

signals:
    void recorded(const w4::JournalRecord &record);

private:
    bool prune(QString *error);
    void retryLater();

    QString connection;
    QVector<JournalRecord> pending;
    QTimer writeTimer;
    JournalBounds limits;
    int lockWaitMs = 50;
};

} // namespace w4

Q_DECLARE_METATYPE(w4::JournalRecord)
