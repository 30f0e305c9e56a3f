/*
 * Assembles the help message box and hands it over without showing it. The window's Explain passes
 * it to Dialogs::showModal, and the box is destroyed when Explain returns.
 */
#include "app/HelpBox.h"

#include <QMessageBox>
#include <QStringList>

namespace formsift {

std::unique_ptr<QMessageBox> helpBox()
{
    // Without a parent, the returned pointer is the box's only owner.
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QStringLiteral("说明"));
    box->setIcon(QMessageBox::NoIcon);
    // An added button keeps QMessageBox from supplying its standard OK. Being the only one, it
    // also answers Escape and the window's close button.
    box->addButton(QStringLiteral("我已知晓=。="), QMessageBox::AcceptRole);
    // Handed over as it stands, the semicolon after the first rule included.
    box->setStyleSheet(QStringLiteral(
        "\n"
        "            QMessageBox { width:140px;height:20px;text-align:center;font-size:20px; };\n"
        "            QPushButton { background-color: rgb(255, 85, 0); color: rgb(85, 255, 0); }"));
    const QStringList lines = {
        QStringLiteral("使用前请仔细阅读以下说明:"),
        QStringLiteral("0. 注意数据备份;"),
        QStringLiteral("1. 表格无变化或提取内容位于变化部分前则无需分类;"),
        QStringLiteral("2. 分类后每个类别需分别制作模板文件进行汇总;"),
        QStringLiteral("3. [模板]:在相应单元格填Excel列数并删除所有内容;"),
        QStringLiteral("4. [数字前加单引号]:可避免手机号等科学记数法;"),
        QStringLiteral("5. [首列添加序号]:首列为序号而非数据可勾选;"),
        QStringLiteral("6. [保存结果文件]:后台运行保存否则前台显示结果;"),
        QStringLiteral("7. [对日期格式化]:统一为2021.01.01格式;"),
        QStringLiteral("8. [Excel后台运行]:不显示Excel操作窗口;"),
        QStringLiteral("9. doc会转换为docx并删除原doc;"),
        QStringLiteral("10. 数据出错与否最好都手动核查."),
    };
    // The leading newline leaves an empty line above the text. The 12 entries are joined by 11
    // more newlines, and none holds markup, so the box shows them as plain text.
    box->setText(QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
    return box;
}

} // namespace formsift
