#pragma once

#include <QObject>

// The window the pages show and the wall's keys and menus act on, 0..3. It is
// the one holder of that choice: the window selector, the pages and the wall
// view follow its announcement.
class CurrentWindow : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int index() const { return current; }
    // Window 0..3; anything else is ignored. Announced when it changes.
    void set(int index)
    {
        if (index < 0 || index > 3 || index == current)
            return;
        current = index;
        emit changed(current);
    }

signals:
    void changed(int index);

private:
    int current = 0;
};
