import "./table.css";

// Class names for the screens' own <table> markup; importing this brings the styles along.
export const tableClass = "ui-table";
export const numClass = "ui-num";
