#pragma once

#include "ctlrequest.h"

#include <QTextStream>

// w4ctl's commands on files rather than on a processor: the schedule of the
// workspace file (list, add, remove, enable, disable) and the journal.
namespace w4ctl {

int runSchedule(const Request &request, QTextStream &out, QTextStream &err);
int runJournal(const Request &request, QTextStream &out, QTextStream &err);

} // namespace w4ctl
