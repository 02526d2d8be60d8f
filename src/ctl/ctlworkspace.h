#pragma once

#include "ctlrequest.h"
#include "workspacefile.h"

#include <QTextStream>

// --device NAME and --group NAME: processors by the names of the user's
// workspace file. A group's processors are each served by a w4ctl of their
// own, all at once, so a slow or silent one holds up nobody.
namespace w4ctl {

struct GroupMember
{
    QString name;
    Link link;
};

// The workspace file the request names (--workspace), or the user's.
QString workspacePath(const Request &request);

// The workspace at `path`; a file that is not there is an empty workspace when
// `missingIsEmpty`. False with the reason, the file and the place named.
bool readWorkspaceFile(const QString &path, bool missingIsEmpty, w4::WorkspaceFile *workspace,
                       QString *error);

// Reads the workspace file of the request (--workspace, or the user's) and
// fills in the link of --device, or lists the processors of --group. An empty
// text when done, else the refusal (nothing has been sent).
QString useWorkspace(Request *request, QVector<GroupMember> *members);

// Runs the command of `arguments` (as w4ctl was given them) on every member,
// at most 64 at a time, and reports a line (or a JSON object) per processor.
// Exit code: 0 when every one succeeded, 2 when every one refused the input
// (nothing was sent), otherwise 1.
int runGroup(const Request &request, const QStringList &arguments, const QVector<GroupMember> &members,
             QTextStream &out, QTextStream &err);

} // namespace w4ctl
