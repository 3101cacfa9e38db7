// The column names fund registrars, fund platforms and brokers print, in normalised header form,
// and the words that say what a transaction line is. Within a list the order matters: the first
// name that finds a column wins it.

export const HOLDING_COLUMNS = {
  name: ["fund name", "scheme name", "scheme", "fund", "mutual fund"],
  invested: [
    "invested value",
    "invested amount",
    "investment amount",
    "cost value",
    "purchase value",
    "total cost",
    "invested",
    "cost",
    "amount invested",
    "investment value",
    "total investment",
    "purchase cost",
  ],
  value: [
    "value as on",
    "current value",
    "market value",
    "valuation",
    "present value",
    "current amount",
    "value as at",
    "value as of",
    "closing value",
    "current market value",
    "mkt value",
    "current mkt value",
  ],
  units: [
    "units",
    "balance units",
    "closing units",
    "unit balance",
    "closing balance units",
    "total units",
    "no of units",
    "current units",
  ],
  folio: ["folio"],
  isin: ["isin"],
  /** A date printed on each row, such as the NAV's. */
  navDate: ["nav date", "valuation date", "as on date", "value date", "price date"],
  /** Without a value column, units times the NAV is the value. */
  nav: ["nav", "current nav", "latest nav", "closing nav", "nav rs", "nav per unit"],
} as const;

export const TRANSACTION_COLUMNS = {
  date: ["date", "transaction date", "trade date", "txn date", "trxn date", "posting date"],
  name: ["fund name", "scheme name", "scheme", "fund"],
  ttype: [
    "transaction type",
    "transaction description",
    "transaction",
    "description",
    "type",
    "txn type",
    "trxn type",
    "trxn description",
    "nature of transaction",
    "particulars",
    "trade type",
    "buy sell",
  ],
  amount: [
    "amount",
    "gross amount",
    "net amount",
    "value",
    "investment amount",
    "transaction amount",
    "txn amount",
    "trxn amount",
  ],
  units: ["units traded", "units", "unit", "no of units", "quantity"],
  folio: ["folio"],
} as const;

// A symbol names the stock only when no column gives its name: "Stock" beside "Symbol" is the name.
const STOCK_NAME = [
  "company name",
  "scrip name",
  "security name",
  "stock name",
  "stock",
  "scrip",
  "instrument",
  "scrip symbol",
  "symbol",
];

export const CLOSED_TRADE_COLUMNS = {
  name: STOCK_NAME,
  symbol: ["scrip symbol", "symbol"],
  isin: ["isin"],
  qty: ["quantity", "qty"],
  buyDate: ["buy date", "purchase date", "date of purchase", "acquisition date", "entry date"],
  sellDate: ["sell date", "sale date", "date of sale", "sold date", "exit date"],
  buy: ["buy value", "purchase value", "buy amount", "purchase amount", "cost of acquisition"],
  sell: ["sell value", "sale value", "sell amount", "sale amount", "sale consideration"],
  /** Without the values, quantity times the prices. */
  buyPrice: ["buy price", "buy rate", "purchase price", "purchase rate", "avg buy price", "buy avg"],
  sellPrice: ["sell price", "sell rate", "sale price", "sale rate", "avg sell price", "sell avg"],
} as const;

export const OPEN_HOLDING_COLUMNS = {
  name: STOCK_NAME,
  isin: ["isin"],
  qty: ["quantity", "qty"],
  buy: [
    "buy value",
    "purchase value",
    "invested value",
    "buy amount",
    "investment value",
    "buying value",
    "invested amount",
  ],
  /** Without a buy value, quantity times the average price is what was paid. */
  avgPrice: [
    "average price",
    "avg price",
    "average buy price",
    "avg buy price",
    "average cost",
    "avg cost",
    "buy average",
    "buy avg",
  ],
  rate: [
    "closing rate",
    "closing price",
    "ltp",
    "market price",
    "current price",
    "previous closing price",
    "prev close",
    "last price",
    "cmp",
  ],
  value: ["current value", "market value", "value as on", "present value", "closing value"],
  pnl: [
    "unrealised p&l",
    "unrealized p&l",
    "unrealised profit",
    "unrealized profit",
    "unrealised gain",
    "unrealized gain",
  ],
  stUnreal: ["short term unrealised", "short term unrealized"],
  ltUnreal: ["long term unrealised", "long term unrealized"],
} as const;

export const OTHER_SEGMENTS = /intraday|speculat|deriv|f ?& ?o|fno|futures?|options?|commodit|currency/i;
export const FAILED = /reject|reversal|reversed|revers|failed|cancel/i;
// A reversal undoes a line printed before it; a rejection stands alone.
export const REVERSAL = /revers/i;
export const OUTFLOW = /sell|sale|redeem|redemption|switch ?-?out|withdraw|swp|stp ?-?out|transfer ?-?out/i;
export const INFLOW =
  /purchase|buy|sip|systematic|switch ?-?in|additional|lump ?sum|reinvest|stp ?-?in|transfer ?-?in|new/i;
// Charges printed as lines of their own: they move no units of the fund.
export const CHARGE = /stamp ?duty|\bstt\b|\btds\b|securities transaction tax|\bgst\b|exit load|tax deducted/i;

export type ColumnMap<K extends string> = Partial<Record<K, number>>;
