// Control pages: the splice layout of the wall and the preset
// division modes of the four windows.
#include "commands.h"
#include "currentwindow.h"
#include "devicesession.h"
#include "mainwindow.h"
#include "mainwindow_pageswall.h"
#include "mymessagebox.h"
#include "ui_mainwindow.h"
#include "wallgeometry.h"
#include "wallmodel.h"

void MainWindow::buildSpliceCommandMap()
{
    spliceCommandMap = w4::spliceCommandMap();
}

// "Modify" is offered only for a layout other than the one in force.
void MainWindow::on_rowCbx_currentIndexChanged(int index)
{
    // Modify is enabled as soon as either selector differs from the layout last applied; choosing
    // the applied row and column again disables it.
    ui->selectSceneBtn->setEnabled(index != appliedRowIndex ||
                                   ui->columnCbx->currentIndex() != appliedColumnIndex);
}

void MainWindow::on_columnCbx_currentIndexChanged(int index)
{
    ui->selectSceneBtn->setEnabled(ui->rowCbx->currentIndex() != appliedRowIndex ||
                                   index != appliedColumnIndex);
}

void MainWindow::onSelectSceneClicked()
{
    appliedRowIndex = ui->rowCbx->currentIndex();
    appliedColumnIndex = ui->columnCbx->currentIndex();
    ui->selectSceneBtn->setEnabled(false);

    // The layout comes from the selectors' texts, not their indexes, so each item's text must be
    // the plain count.
    const int rows = ui->rowCbx->currentText().toInt();
    const int columns = ui->columnCbx->currentText().toInt();
    // The wall holds at most nine cells: 3 x 3 passes, while 4 x 3 = 12 is refused.
    if (rows * columns > 9) {
        MyMessageBox::error(this, tr("错误"), tr("行列的乘积不能大于9"));
        // The selectors are put back from the wall's shown layout name, reading its first
        // character as the rows and its third as the columns.
        const QString shown = wall->layoutName();
        ui->rowCbx->setCurrentText(shown.mid(0, 1));
        ui->columnCbx->setCurrentText(shown.mid(2, 1));
        return;
    }
    // The session's wall model takes the new layout first, then the page shows its name.
    deviceSession->wall()->setLayout(rows, columns);
    wall->setLayoutName(w4::layoutName(rows, columns));
    MyMessageBox::information(this, tr("提示"), tr("更改完成，请手动重启VEXOR-W4PRO！"));
}

// ---- Division modes ----------------------------------------------------------------

void MainWindow::applyDivisionMode(w4::DivisionMode mode)
{
    // The window a mode brings forward is asked for before the mode changes the wall model; a
    // negative answer keeps the current window.
    const int made = w4::divisionLayout(mode, wall->wallSize()).currentWindow;
    deviceSession->wall()->applyDivisionMode(mode);
    wall->syncOpenWindowMenu();
    const int shown = made >= 0 ? made : current->index();
    // Channels are numbered from 1, so window 0 is shown as channel 1.
    changeUIBaseSelectChannel(shown + 1);
    wall->focusWindow(shown);
}

void MainWindow::on_ptn_singleScreenModel_clicked()
{
    applyDivisionMode(w4::DivisionMode::Single);
}

void MainWindow::on_ptn_twoScreenModel_leftRight_clicked()
{
    applyDivisionMode(w4::DivisionMode::TwoLeftRight);
}

void MainWindow::on_ptn_twoDivisionModel_upDown_clicked()
{
    applyDivisionMode(w4::DivisionMode::TwoUpDown);
}

void MainWindow::on_ptn_fourDivisionModel_clicked()
{
    applyDivisionMode(w4::DivisionMode::Four);
}

void MainWindow::on_ptn_twoDivisionModel_OBOS_clicked()
{
    applyDivisionMode(w4::DivisionMode::OneBigOneSmall);
}

void MainWindow::on_ptn_fourDivisionModel_OBTS_clicked()
{
    applyDivisionMode(w4::DivisionMode::OneBigThreeSmall);
}

// Modes the processor does not offer; their buttons stay hidden.
void MainWindow::on_ptn_openWindowModel_clicked() {}
void MainWindow::on_ptn_overlayModel_clicked() {}
void MainWindow::on_ptn_levelMode_clicked() {}
