/*
 * Holds the language index, announcing each real change only; the waiting dialog size starts
 * narrow.
 */
#include "interfacelanguage.h"

#include "waitingwidget.h"

InterfaceLanguage::InterfaceLanguage(int index, QObject *parent)
    : QObject(parent), current(index), waitingSize(WaitingWidget::NarrowSize)
{
}

void InterfaceLanguage::setIndex(int index)
{
    if (index == current)
        return;
    current = index;
    emit changed(index);
}
