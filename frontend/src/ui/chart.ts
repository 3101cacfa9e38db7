import "./chart.css";

// Class names for the screens' recharts charts and their tooltips; importing this brings the
// styles along.
export const chartClass = "ui-chart";
export const chartCursorClass = "ui-chart-cursor";
export const chartTipClass = "ui-chart-tip";
export const chartTipTitleClass = "ui-chart-tip-title";
export const chartTipLineClass = "ui-chart-tip-line";
