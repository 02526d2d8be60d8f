// Control pages: window parameter commands, the picture and processing pages
// (mirrors, 24PSF, de-interlacing, pull-down detection) and the picture reset.
#include "commands.h"
#include "currentwindow.h"
#include "devicesession.h"
#include "mainwindow.h"
#include "picturepage.h"
#include "ui_mainwindow.h"
#include "wallmodel.h"

// Boxes backed by a record flag send only when the box and the record differ,
// so a refresh that sets the box to the record's value sends nothing.
void MainWindow::onFlagBoxChanged(int state, w4::WindowField field)
{
    const int window = current->index();
    if (!recordOf(window))
        return;
    if (const std::optional<bool> set =
            w4::flagChange(state, deviceSession->wall()->value(window, field) != 0))
        deviceSession->wall()->setValue(window, field, *set ? 1 : 0);
}

// De-interlacing and pull-down detection are kept in the record like every
// other flag, so switching windows and back shows, and keeps, what was set.
void MainWindow::onDeinterlaceChanged(int state)
{
    const w4::WindowRecord *r = recordOf(current->index());
    if (!r || !w4::flagChange(state, r->deinterlace))
        return;
    onFlagBoxChanged(state, w4::WindowField::Deinterlace);
    setDeinterlaceGroupEnabled(r->deinterlace);
}

void MainWindow::onPullDownChanged(int state, bool twoTwo)
{
    const w4::WindowRecord *r = recordOf(current->index());
    if (!r || !w4::flagChange(state, twoTwo ? r->pullDown2p2 : r->pullDown2p3))
        return;
    // The group's state follows the box before the command goes.
    setDeinterlaceGroupEnabled(r->deinterlace);
    onFlagBoxChanged(state, twoTwo ? w4::WindowField::PullDown2p2 : w4::WindowField::PullDown2p3);
}

void MainWindow::on_btn_page2Reset_clicked()
{
    picturePage->resetPicture();
}
