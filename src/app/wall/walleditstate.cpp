/*
 * Answers link questions for the wall from the shown session's state, falling back to an empty
 * state while no session is set or once it is gone.
 */
#include "walleditstate.h"

#include "devicesession.h"

void WallEditState::setSession(const w4::DeviceSession *shown)
{
    session = shown;
}

const w4::SessionState &WallEditState::linkState() const
{
    static const w4::SessionState nothing;
    return session ? session->state() : nothing;
}

bool WallEditState::linkUp() const
{
    return linkState().linkUp();
}

bool WallEditState::editable() const
{
    return linkState().editable();
}
