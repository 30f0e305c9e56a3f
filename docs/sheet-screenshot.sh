#!/usr/bin/env bash
# Takes docs/sheet-with-header.png: the result.xlsx of a summary of the example forms with
# the template that keeps their labels, as LibreOffice prints it with its grid and headings.
# Needs LibreOffice, fonts-noto-cjk and ImageMagick's convert; run it after ./run.sh or
# ./test.sh has built (FORMSIFT_CLI names another formsift-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/报名表"
cp examples/forms/*.docx "$work/报名表/"
rm "$work/报名表/模板.docx"
cli=$(realpath "${FORMSIFT_CLI:-build/cli/formsift-cli}")
status=0
"$cli" summary --serial --dates 4,8 --template examples/模板_带标签.docx "$work/报名表" || status=$?
[ "$status" -le 1 ] # 1: some document failed, which the picture shows as well

# The sheet as it stands, printed with its grid and its row and column headings on one
# landscape A3 page; Calibri, which this machine lacks, is drawn in Noto Sans CJK SC, whose
# Latin letters are about as wide (LibreOffice's stand-in, DejaVu Sans, overflows the columns).
/usr/bin/python3 - "$work/报名表/result.xlsx" "$work/sheet.xlsx" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as target:
    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename == "xl/worksheets/sheet1.xml":
            data = data.replace(b"<dimension", b'<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><dimension', 1)
            data = data.replace(b"<pageMargins", b'<printOptions headings="1" gridLines="1"/><pageMargins', 1)
            data = data.replace(b"</worksheet>", b'<pageSetup paperSize="8" orientation="landscape" '
                                b'fitToWidth="1" fitToHeight="1"/></worksheet>', 1)
        if item.filename == "xl/styles.xml":
            data = data.replace(b'<name val="Calibri"/><family val="2"/><scheme val="minor"/>',
                                b'<name val="Noto Sans CJK SC"/><family val="2"/>')
        target.writestr(item, data)
PY
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf --outdir "$work" "$work/sheet.xlsx" >/dev/null

# The page drawn by LibreOffice's own PDF renderer at 144 dots per inch, cropped to what it holds.
/usr/bin/python3 - "$work/sheet.pdf" "$work/sheet.ppm" <<'PY'
import ctypes, sys
pdfium = ctypes.CDLL("/usr/lib/libreoffice/program/libpdfiumlo.so")
pdfium.FPDF_LoadDocument.restype = ctypes.c_void_p
pdfium.FPDF_LoadPage.restype = ctypes.c_void_p
pdfium.FPDF_LoadPage.argtypes = [ctypes.c_void_p, ctypes.c_int]
pdfium.FPDF_GetPageWidth.restype = ctypes.c_double
pdfium.FPDF_GetPageWidth.argtypes = [ctypes.c_void_p]
pdfium.FPDF_GetPageHeight.restype = ctypes.c_double
pdfium.FPDF_GetPageHeight.argtypes = [ctypes.c_void_p]
pdfium.FPDFBitmap_Create.restype = ctypes.c_void_p
pdfium.FPDFBitmap_FillRect.argtypes = [ctypes.c_void_p] + [ctypes.c_int] * 4 + [ctypes.c_ulong]
pdfium.FPDF_RenderPageBitmap.argtypes = [ctypes.c_void_p, ctypes.c_void_p] + [ctypes.c_int] * 6
pdfium.FPDFBitmap_GetBuffer.restype = ctypes.c_void_p
pdfium.FPDFBitmap_GetBuffer.argtypes = [ctypes.c_void_p]
pdfium.FPDFBitmap_GetStride.argtypes = [ctypes.c_void_p]
pdfium.FPDF_InitLibrary()
document = pdfium.FPDF_LoadDocument(sys.argv[1].encode(), None)
page = pdfium.FPDF_LoadPage(document, 0)
scale = 2
width, height = int(pdfium.FPDF_GetPageWidth(page) * scale), int(pdfium.FPDF_GetPageHeight(page) * scale)
bitmap = pdfium.FPDFBitmap_Create(width, height, 0)
pdfium.FPDFBitmap_FillRect(bitmap, 0, 0, width, height, 0xFFFFFFFF)
pdfium.FPDF_RenderPageBitmap(bitmap, page, 0, 0, width, height, 0, 0x01)
stride = pdfium.FPDFBitmap_GetStride(bitmap)
pixels = ctypes.string_at(pdfium.FPDFBitmap_GetBuffer(bitmap), stride * height)
rgb = bytearray()
for y in range(height):
    row = pixels[y * stride:y * stride + width * 4]
    for x in range(0, len(row), 4):
        rgb += bytes((row[x + 2], row[x + 1], row[x]))
with open(sys.argv[2], "wb") as out:
    out.write(b"P6 %d %d 255\n" % (width, height) + bytes(rgb))
PY
convert "$work/sheet.ppm" -trim +repage -bordercolor white -border 12 -strip docs/sheet-with-header.png
