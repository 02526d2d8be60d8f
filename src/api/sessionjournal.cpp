/*
 * Turns a watched `DeviceSession`'s state changes into journal records. `watch` connects the
 * session's `stateChanged` signal to `onChange` and stores per session the name to write, whether
 * that name was given, the reconnecting flag, and the connection that `unwatch` drops. A destroyed
 * session's entry is removed. `onChange` picks the record kind and details for each change and
 * passes the record to `Journal::add`, which gives it a time.
 */
#include "sessionjournal.h"

#include "devicesession.h"
#include "journal.h"

namespace w4 {

namespace {

// Serial changes are always "serial". Other changes take the link being reconnected, or "udp" for
// a UDP network, and "tcp" otherwise.
QString linkName(const SessionState &state, SessionChange change)
{
    switch (change) {
    case SessionChange::SerialOpened:
    case SessionChange::SerialClosed:
    case SessionChange::SerialLost:
        return QStringLiteral("serial");
    default:
        break;
    }
    if (state.reconnecting == ReconnectLink::Serial)
        return QStringLiteral("serial");
    if (state.networkKind == NetworkKind::Udp || state.reconnecting == ReconnectLink::Udp)
        return QStringLiteral("udp");
    return QStringLiteral("tcp");
}

} // namespace

SessionJournal::SessionJournal(Journal *journal, QObject *parent) : QObject(parent), journal(journal) {}

void SessionJournal::watch(DeviceSession *session, const QString &processor)
{
    // Dropping the old connection first means watching again renames the session instead of
    // writing two records per change.
    unwatch(session);
    Watched w;
    w.processor = processor;
    w.named = !processor.isEmpty();
    w.connection = connect(session, &DeviceSession::stateChanged, this,
                           [this, session](const SessionState &state, SessionChange change) {
                               onChange(session, state, change);
                           });
    // Only the map entry needs removing here; Qt ends the `stateChanged` connection along with its
    // sender.
    connect(session, &QObject::destroyed, this, [this, session] { watched.remove(session); });
    watched.insert(session, w);
}

void SessionJournal::unwatch(DeviceSession *session)
{
    auto it = watched.find(session);
    if (it == watched.end())
        return;
    disconnect(it->connection);
    watched.erase(it);
}

void SessionJournal::onChange(DeviceSession *session, const SessionState &state, SessionChange change)
{
    auto it = watched.find(session);
    if (it == watched.end())
        return;
    // An unnamed session keeps the last non-empty link text, so a record written after the link is
    // gone still names it.
    if (!it->named && !session->linkText().isEmpty())
        it->processor = session->linkText();
    JournalRecord r;
    r.processor = it->processor;
    r.details.insert(QStringLiteral("link"), linkName(state, change));
    switch (change) {
    case SessionChange::SerialOpened:
    case SessionChange::NetworkConnected:
        r.kind = JournalKind::LinkUp;
        break;
    case SessionChange::SerialClosed:
    case SessionChange::NetworkDisconnected:
        r.kind = JournalKind::LinkDown;
        r.details.insert(QStringLiteral("by"), QStringLiteral("user"));
        break;
    case SessionChange::SerialLost:
    case SessionChange::NetworkLost:
        r.kind = JournalKind::LinkDown;
        r.details.insert(QStringLiteral("lost"), true);
        break;
    case SessionChange::Reconnecting:
        // Every attempt is announced; the journal tells when it began.
        if (it->reconnecting)
            return;
        it->reconnecting = true;
        r.kind = JournalKind::Reconnecting;
        break;
    case SessionChange::Reconnected:
        // Clearing the flag lets the next loss write a fresh Reconnecting record.
        it->reconnecting = false;
        r.kind = JournalKind::LinkBack;
        break;
    case SessionChange::ReconnectingStopped:
        it->reconnecting = false;
        r.kind = JournalKind::LinkDown;
        r.details.insert(QStringLiteral("reconnecting"), QStringLiteral("stopped"));
        break;
    // Changes not listed here produce no record.
    default:
        return;
    }
    journal->add(r);
}

} // namespace w4
