export { currencySymbol, formatMoney, formatThousands, moneyWithPaise } from "./money";
export {
  dayDistance,
  localeDate,
  longDate,
  monthLabel,
  parseIsoDate,
  relativeDayText,
  shortDate,
  toIsoDate,
  weekdayLongDate,
} from "./dates";
