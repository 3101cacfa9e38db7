#!/usr/bin/env bash
# Writes the small documents the import readers are tested with, into src/import/fixtures/.
# The results are kept in the repository, so the tests never need a spreadsheet program:
# run this again only to change a fixture. Needs LibreOffice (libreoffice-calc) and qpdf.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$here/src/import/fixtures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

header='<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="Ndate"><number:day number:style="long"/><number:text>/</number:text><number:month number:style="long"/><number:text>/</number:text><number:year number:style="long"/></number:date-style>
  <number:date-style style:name="Nstamp"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
  <style:style style:name="ceDate" style:family="table-cell" style:data-style-name="Ndate"/>
  <style:style style:name="ceStamp" style:family="table-cell" style:data-style-name="Nstamp"/>
  <style:style style:name="coWide" style:family="table-column"><style:table-column-properties style:column-width="4.5cm"/></style:style>
  <style:style style:name="taShown" style:family="table"><style:table-properties table:display="true"/></style:style>
  <style:style style:name="taHidden" style:family="table"><style:table-properties table:display="false"/></style:style>
 </office:automatic-styles>
 <office:body><office:spreadsheet>'
footer='</office:spreadsheet></office:body></office:document>'

# A workbook with every kind of cell, a hidden sheet and a sheet holding an embedded chart
# (whose chart records sit inside the sheet between a second BOF and EOF).
cat >"$work/sheets.fods" <<EOF
$header
 <table:table table:name="Statement" table:style-name="taShown">
  <table:table-row><table:table-cell/></table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Date</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Description</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Amount</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Paid</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Note</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell table:style-name="ceDate" office:value-type="date" office:date-value="2024-03-15"/>
   <table:table-cell office:value-type="string"><text:p>Café ☕ breakfast</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="123.45"/>
   <table:table-cell office:value-type="boolean" office:boolean-value="true"/>
   <table:table-cell table:formula="of:=CONCATENATE(&quot;ab&quot;;&quot;cd&quot;)" office:value-type="string"><text:p>abcd</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell table:style-name="ceDate" office:value-type="date" office:date-value="2024-03-16"/>
   <table:table-cell office:value-type="string"><text:p>Rent</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="-15000"/>
   <table:table-cell office:value-type="boolean" office:boolean-value="false"/>
   <table:table-cell table:formula="of:=[.C4]*2" office:value-type="float" office:value="-30000"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="float" office:value="45366"/>
   <table:table-cell table:style-name="ceStamp" office:value-type="date" office:date-value="2024-03-15T10:30:00"/>
   <table:table-cell office:value-type="float" office:value="0.01"/>
   <table:table-cell/>
   <table:table-cell table:style-name="ceDate" table:formula="of:=[.A3]+1" office:value-type="date" office:date-value="2024-03-16"/>
   <table:table-cell/>
   <table:table-cell office:value-type="string"><text:p>wide</text:p></table:table-cell>
  </table:table-row>
 </table:table>
 <table:table table:name="Hidden" table:style-name="taHidden">
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>secret note</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="42"/>
  </table:table-row>
 </table:table>
 <table:table table:name="Chart" table:style-name="taShown">
  <table:shapes>
   <draw:frame draw:z-index="0" draw:name="Bars" svg:width="8cm" svg:height="5cm" svg:x="3cm" svg:y="0.5cm">
    <draw:object draw:notify-on-update-of-ranges="Chart.A1:Chart.B3">
     <office:document office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.chart">
      <office:body><office:chart>
       <chart:chart svg:width="8cm" svg:height="5cm" chart:class="chart:bar">
        <chart:plot-area table:cell-range-address="Chart.A1:Chart.B3" chart:data-source-has-labels="column">
         <chart:axis chart:dimension="x" chart:name="primary-x"/>
         <chart:axis chart:dimension="y" chart:name="primary-y"/>
         <chart:series chart:values-cell-range-address="Chart.B2:Chart.B3" chart:label-cell-address="Chart.B1" chart:class="chart:bar"/>
        </chart:plot-area>
       </chart:chart>
      </office:chart></office:body>
     </office:document>
    </draw:object>
   </draw:frame>
  </table:shapes>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Month</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Spent</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Jan</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="10"/>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Feb</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="20"/>
  </table:table-row>
 </table:table>
$footer
EOF

# A workbook in the 1904 date system.
cat >"$work/dates1904.fods" <<EOF
$header
 <table:calculation-settings><table:null-date table:date-value="1904-01-01"/></table:calculation-settings>
 <table:table table:name="Dates" table:style-name="taShown">
  <table:table-row><table:table-cell table:style-name="ceDate" office:value-type="date" office:date-value="2024-03-15"/></table:table-row>
  <table:table-row><table:table-cell office:value-type="float" office:value="43904"/></table:table-row>
  <table:table-row><table:table-cell table:style-name="ceDate" office:value-type="date" office:date-value="1904-01-02"/></table:table-row>
 </table:table>
$footer
EOF

# Enough distinct texts that the shared-string table runs on into CONTINUE records; every
# 50th holds characters outside Latin-1, so both character widths occur around the splits.
{
  echo "$header"
  echo ' <table:table table:name="Strings" table:style-name="taShown">'
  for i in $(seq 1 700); do
    text="Entry $(printf '%04d' "$i") of the long shared string table"
    ((i % 50 == 0)) && text="Entrée $(printf '%04d' "$i") — ₹ शेष राशि"
    echo "  <table:table-row><table:table-cell office:value-type=\"string\"><text:p>$text</text:p></table:table-cell></table:table-row>"
  done
  echo ' </table:table>'
  echo "$footer"
} >"$work/strings.fods"

# A one-page statement printed as a table, for the PDF reader.
cat >"$work/statement.fods" <<EOF
$header
 <table:table table:name="Statement" table:style-name="taShown">
  <table:table-column table:style-name="coWide" table:number-columns-repeated="3"/>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Sample Bank statement</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>Date</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Description</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Amount</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>15/03/2024</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Coffee</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>1,234.50</text:p></table:table-cell>
  </table:table-row>
  <table:table-row>
   <table:table-cell office:value-type="string"><text:p>16/03/2024</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>Rent</text:p></table:table-cell>
   <table:table-cell office:value-type="string"><text:p>15,000.00</text:p></table:table-cell>
  </table:table-row>
 </table:table>
$footer
EOF

convert() { # convert FILTER SOURCE
  soffice --headless --norestore -env:UserInstallation="file://$work/profile" \
    --convert-to "$1" --outdir "$work" "$2" >/dev/null
}
convert xls "$work/sheets.fods"
convert xlsx "$work/sheets.fods"
convert xls "$work/dates1904.fods"
convert xls "$work/strings.fods"
convert pdf "$work/statement.fods"

cp "$work/sheets.xls" "$work/sheets.xlsx" "$work/dates1904.xls" "$work/strings.xls" "$out/"
cp "$work/statement.pdf" "$out/statement.pdf"
qpdf --encrypt open-sesame owner-secret 256 -- "$work/statement.pdf" "$out/locked.pdf"

# A PDF that asks to run a script when opened; the reader must only read its text.
cat >"$work/scripted.pdf" <<'EOF'
%PDF-1.7
1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 5 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R
  /Resources << /Font << /F1 6 0 R >> >> >> endobj
4 0 obj << /Length 48 >>
stream
BT /F1 12 Tf 20 150 Td (Balance  1,000.00) Tj ET
endstream
endobj
5 0 obj << /S /JavaScript /JS (globalThis.scriptedPdfRan = true; app.alert\(1\);) >> endobj
6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj
trailer << /Root 1 0 R >>
%%EOF
EOF
# qpdf writes the cross-reference table the hand-made file lacks.
qpdf "$work/scripted.pdf" "$out/scripted.pdf" || [[ $? == 3 ]]

printf 'Date,Description,Amount\r\n15/03/2024,"Coffee, large",120.50\r\n16/03/2024,Rent,"15,000.00"\r\n' >"$out/expenses.csv"
printf 'Date\tDescription\tAmount\n15/03/2024\tCoffee\t120.50\n' >"$out/expenses.tsv"
ls -l "$out"
