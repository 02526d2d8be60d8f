#pragma once

#include <QObject>
#include <QSize>

// The interface language of a main window: 0 Chinese, 1 English, 2 Russian.
// The window switches it; the views it builds read it where a text is picked
// from an in-code table by index (an index that names no language falls back
// wherever such a text is picked). It also holds the size of the waiting
// dialogs shown from now on, wider for the Russian texts: the full switch sets
// it, the form's hidden selector and an unknown index leave it as it was.
class InterfaceLanguage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)

public:
    explicit InterfaceLanguage(int index = 0, QObject *parent = nullptr);

    int index() const { return current; }
    void setIndex(int index);

    QSize waitingDialogSize() const { return waitingSize; }
    void setWaitingDialogSize(const QSize &size) { waitingSize = size; }

signals:
    void changed(int index);

private:
    int current;
    QSize waitingSize;
};
