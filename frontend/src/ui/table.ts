import "./table.css";

// Class names for the screens' own <table> markup; importing this brings the styles along.
export const tableClass = "ui-table";
export const numClass = "ui-num";
/** With tableClass, on a table that scrolls in its own box: the header stays in view. */
export const stickyHeadClass = "ui-table-sticky";
