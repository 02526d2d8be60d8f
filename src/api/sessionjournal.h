#pragma once

#include "sessionstate.h"

#include <QHash>
#include <QObject>

namespace w4 {

class DeviceSession;
class Journal;

// Writes what happens to the links of the sessions it watches into the
// journal: a link up, a link down (lost, or closed by the user), the start of
// reconnecting (once, not every attempt), the link back, and reconnecting
// given up.
class SessionJournal : public QObject
{
    Q_OBJECT

public:
    explicit SessionJournal(Journal *journal, QObject *parent = nullptr);

    // `processor` names the session in the records; watching again renames.
    // Without a name, the records name the session's link (the last one used
    // while none is).
    void watch(DeviceSession *session, const QString &processor);
    void unwatch(DeviceSession *session);

private:
    void onChange(DeviceSession *session, const SessionState &state, SessionChange change);

    Journal *journal;
    struct Watched
    {
        QString processor;
        bool named = false;
        bool reconnecting = false;
        QMetaObject::Connection connection;
    };
    QHash<DeviceSession *, Watched> watched;
};

} // namespace w4
