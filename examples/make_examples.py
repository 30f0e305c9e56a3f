#!/usr/bin/python3
"""Writes the example folder forms/: five filled-in copies of one registration form,
the template that marks the cells to take, and one form of an older layout; and, beside
the folder, the same template with the form's labels kept.

Usage:  /usr/bin/python3 make_examples.py     (needs python3-docx)
"""
import os

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn
from docx.shared import Pt

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = os.path.join(HERE, "forms")

# Rows of the form: (label, value key) pairs; a value spans the rest of the row when
# it is the last of its row.
LAYOUT = [
    [("姓名", "name"), ("性别", "sex"), ("出生日期", "born")],
    [("手机号", "phone"), ("身份证号", "id")],
    [("工作单位", "employer")],
    [("报名日期", "signed"), ("学历", "education")],
    [("备注", "remark")],
]
# The worksheet column each value goes to; column 1 is left for the serial number.
COLUMNS = {"name": 2, "sex": 3, "born": 4, "phone": 5, "id": 6, "employer": 7,
           "signed": 8, "education": 9, "remark": 10}

PEOPLE = [
    ("报名表_张伟.docx", {
        "name": "张伟", "sex": "男", "born": "1990年3月5日", "phone": "13812345678",
        "id": "110101199003051234", "employer": "北京星河科技有限公司",
        "signed": "2024年3月1日", "education": "本科",
        "remark": ["需要发票。", "午餐素食。"]}),
    ("报名表_李娜.docx", {
        "name": "李娜", "sex": "女", "born": "1988/12/01", "phone": "13987654321",
        "id": "31010419881201002X", "employer": "上海市徐汇区图书馆",
        "signed": "2024-03-02", "education": "硕士研究生",
        "remark": ["无"]}),
    ("报名表_王芳.docx", {
        "name": "王芳", "sex": "女", "born": "1992-7", "phone": "15000000001",
        "id": "440106199207150021", "employer": "广州南方物流集团",
        "signed": "20240303", "education": "大专",
        "remark": ["第2批学员。", "住宿:需要单间。", "联系人:王先生 020-12345678"]}),
    ("报名表_刘洋.docx", {
        "name": " 刘洋 ", "sex": "男", "born": "19950612", "phone": "18600001111",
        "id": "510107199506120017", "employer": "成都天府软件园",
        "signed": "2024.3.4", "education": "博士研究生",
        "remark": []}),
    ("报名表_陈静.docx", {
        "name": "陈静", "sex": "女", "born": "1985.10.20", "phone": "13700002222",
        "id": "330106198510200046", "employer": "杭州西湖区第一中学",
        "signed": "3月5日", "education": "本科",
        "remark": ["已缴费 1,200 元。"]}),
]


def new_document(title):
    document = docx.Document()
    style = document.styles["Normal"]
    style.font.name = "SimSun"
    style.font.size = Pt(11)
    style.element.rPr.rFonts.set(qn("w:eastAsia"), "宋体")
    heading = document.add_paragraph()
    heading.alignment = WD_ALIGN_PARAGRAPH.CENTER
    run = heading.add_run(title)
    run.bold = True
    run.font.size = Pt(16)
    return document


def fill(cell, value):
    """Puts value (text, or a list of paragraphs) into an empty cell."""
    paragraphs = value if isinstance(value, list) else [value]
    if paragraphs:
        cell.paragraphs[0].text = paragraphs[0]
    for text in paragraphs[1:]:
        cell.add_paragraph(text)


def write_form(path, title, layout, texts):
    """One form: every row six grid columns, label and value cells in turn, the last
    value of a row spanning what is left. texts(label, key) gives the two cells' texts;
    a form without title holds nothing but its table."""
    document = new_document(title) if title else docx.Document()
    table = document.add_table(rows=len(layout), cols=6)
    table.style = "Table Grid"
    for r, pairs in enumerate(layout):
        cells = table.rows[r].cells
        column = 0
        for i, (label, key) in enumerate(pairs):
            label_text, value = texts(label, key)
            value_cell = cells[column + 1]
            if i == len(pairs) - 1 and column + 1 < 5:
                value_cell = value_cell.merge(cells[5])
            fill(cells[column], label_text)
            fill(value_cell, value)
            column += 2
    if title:
        document.add_paragraph("填表说明:请如实填写,日期可按习惯书写。")
    document.save(path)


def write_labelled_template():
    """The template that keeps the form's labels, each value replaced by its column number.
    It lies beside forms/, not in it, so that a run on forms/ does not take it for a form."""
    write_form(os.path.join(HERE, "模板_带标签.docx"), None, LAYOUT,
               lambda label, key: (label, str(COLUMNS[key])))


def main():
    os.makedirs(FORMS, exist_ok=True)
    title = "2024年春季培训报名表"
    # The template: the form with everything deleted but the column numbers.
    write_form(os.path.join(FORMS, "模板.docx"), None, LAYOUT,
               lambda label, key: ("", str(COLUMNS[key])))
    write_labelled_template()
    for name, values in PEOPLE:
        write_form(os.path.join(FORMS, name), title, LAYOUT,
                   lambda label, key, values=values: (label, values[key]))
    # An older version of the form, which asked for less: it does not fit the template.
    old_layout = [[("姓名", "name"), ("性别", "sex"), ("出生日期", "born")],
                  [("工作单位", "employer")]]
    old = {"name": "赵磊", "sex": "男", "born": "1979年11月", "employer": "天津港务集团"}
    write_form(os.path.join(FORMS, "旧版报名表_赵磊.docx"), "2023年培训报名表", old_layout,
               lambda label, key: (label, old[key]))


if __name__ == "__main__":
    main()
