#pragma once

#include <QPointer>

namespace w4 {
class DeviceSession;
struct SessionState;
} // namespace w4

// What decides whether the wall view and its window items take an edit: the
// link state of the session the wall shows (nothing is connected without one,
// or once it is gone), and which of mouse and keys is in use; each input turns
// the other off while it is in use. The view owns it; its items read it
// through their scene.
class WallEditState
{
public:
    void setSession(const w4::DeviceSession *session);
    const w4::SessionState &linkState() const;
    // A link is up.
    bool linkUp() const;
    // A link is up or offline editing was chosen.
    bool editable() const;

    bool mouseEditing = true;
    bool keyEditing = true;

private:
    QPointer<const w4::DeviceSession> session;
};
