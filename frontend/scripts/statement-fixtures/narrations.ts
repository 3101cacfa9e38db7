// Narrations in the shapes Indian banks and card issuers print. Names and merchants are made up;
// bank names and IFSC prefixes are real only as data.
import type { Entry, Rng } from "./data";

type Draft = Omit<Entry, "date">;

const PEOPLE = [
  "ramesh kumar",
  "priya sharma",
  "anil verma",
  "sunita rao",
  "farhan qureshi",
  "lakshmi iyer",
  "deepak nair",
  "kavita joshi",
  "manoj pillai",
  "neha gupta",
  "arjun menon",
  "shalini das",
  "vikram singh",
  "pooja bhatt",
  "rahul mehta",
  "ayesha khan",
  "gopal reddy",
  "meera pandey",
];
const SHOPS = [
  "SWIGGY",
  "ZOMATO",
  "BIGBASKET",
  "DMART READY",
  "UBER INDIA",
  "OLA CABS",
  "IRCTC WEB",
  "APOLLO PHARMACY",
  "RELIANCE FRESH",
  "MORE RETAIL",
  "CROMA",
  "BOOKMYSHOW",
  "HP PETROL PUMP",
  "NATURALS SALON",
];
const HANDLES = ["ybl", "okaxis", "oksbi", "okhdfcbank", "paytm", "ibl", "axl"];
const EMPLOYERS = ["ACME PAYROLL", "ZENITH SOFTWARE PVT LTD", "BLUEPEAK ANALYTICS", "ORBIT LOGISTICS"];
const IFSC = ["HDFC0001234", "SBIN0004321", "ICIC0000456", "UTIB0000789", "KKBK0000321", "YESB0000111"];
const BILLERS = ["BESCOM", "MSEDCL", "AIRTEL POSTPAID", "JIO FIBER", "TATA POWER", "BWSSB"];
const CITIES = ["BANGALORE", "MUMBAI", "PUNE", "CHENNAI", "HYDERABAD", "NEW DELHI", "KOCHI"];

const title = (name: string) => name.replace(/\b[a-z]/g, (ch) => ch.toUpperCase());

/** Money going out of a savings account, or coming in, in the common shapes. */
export function bankDraft(rng: Rng, style: "mixed" | "upi-heavy" = "mixed"): Draft {
  const roll = style === "upi-heavy" ? rng.int(0, 5) : rng.int(0, 13);
  const person = rng.pick(PEOPLE);
  switch (roll) {
    case 0:
    case 1: {
      const phone = `9${rng.digits(9)}`;
      return {
        description: `UPI/${person}/${phone}@${rng.pick(HANDLES)}/Payment from Ph/${rng.pick(["HDFC BANK", "STATE BANK OF I", "AXIS BANK"])}/${rng.digits(12)}`,
        type: "debit",
        amount: rng.money(50, 4000),
        receiver: person,
      };
    }
    case 2: {
      const shop = rng.pick(SHOPS);
      return {
        description: `UPI-${shop}-${shop.toLowerCase().replace(/ /g, "")}@${rng.pick(HANDLES)}-${rng.pick(IFSC)}-${rng.digits(12)}-UPI`,
        type: "debit",
        amount: rng.money(80, 3500),
        receiver: shop,
      };
    }
    case 3: {
      return {
        description: `UPI/${person}/${rng.digits(12)}/refund/${rng.pick(["SBIN", "HDFC", "ICIC"])}`,
        type: "credit",
        amount: rng.money(100, 2500),
        receiver: person,
      };
    }
    case 4: {
      const to = title(rng.pick(PEOPLE)).toUpperCase();
      return {
        description: `IMPS-${rng.digits(12)}-${to}-${rng.pick(IFSC)}-rent`,
        type: "debit",
        amount: rng.money(8000, 25000),
        receiver: to,
      };
    }
    case 5: {
      const shop = rng.pick(SHOPS);
      return {
        description: `POS ${rng.digits(6)}XXXXXX${rng.digits(4)} ${shop} ${rng.pick(CITIES)}`,
        type: "debit",
        amount: rng.money(150, 6000),
      };
    }
    case 6:
      return {
        description: `ATM WDL ${rng.digits(4)} ${rng.pick(CITIES)} ${rng.digits(6)}`,
        type: "debit",
        amount: rng.int(5, 100) * 100,
      };
    case 7:
      return {
        description: `BIL/BPAY/${rng.digits(12)}/${rng.pick(BILLERS)}`,
        type: "debit",
        amount: rng.money(300, 4500),
      };
    case 8:
      return {
        description: `ACH D- TP ACH ${rng.pick(["BAJAJ FINANCE", "HDFC LIFE", "ICICI PRULIFE"])}-${rng.digits(10)}`,
        type: "debit",
        amount: rng.money(1500, 9000),
      };
    case 9:
      return {
        description: `CHQ DEP ${rng.digits(6)} CLG ${rng.pick(CITIES)}`,
        type: "credit",
        amount: rng.money(2000, 30000),
      };
    case 10:
      return { description: `Int.Pd:${rng.digits(10)}:quarterly interest`, type: "credit", amount: rng.money(50, 900) };
    case 11:
      return { description: `DEBIT CARD ANNUAL FEE ${rng.digits(4)} INCL GST`, type: "debit", amount: 590 };
    default: {
      const employer = rng.pick(EMPLOYERS);
      return {
        description: `NEFT-${rng.pick(["HDFCN", "CITIN", "SBINN"])}${rng.digits(11)}-${employer}-SALARY`,
        type: "credit",
        amount: rng.money(45000, 120000),
        receiver: employer,
      };
    }
  }
}

/** The salary credit every month starts with, so balances stay positive. */
export function salaryDraft(rng: Rng, employer = "ACME PAYROLL"): Draft {
  return {
    description: `NEFT-HDFCN${rng.digits(11)}-${employer}-SALARY`,
    type: "credit",
    amount: rng.money(85000, 140000),
    receiver: employer,
  };
}

/** A fixed deposit booked from the account, with its deposit number. */
export function fdBooking(rng: Rng, bankShort: string): Draft {
  const number = rng.digits(12);
  return {
    description: `TRF TO FD NO ${number} BOOKED FOR 1 YEAR`,
    type: "debit",
    amount: rng.int(2, 20) * 10000,
    fd: "invest",
    fdName: `${bankShort} FD ${number.slice(-4)}`,
  };
}

const CARD_SHOPS = [
  "AMAZON PAY INDIA PRIVATE LIMITED",
  "FLIPKART INTERNET PVT LTD",
  "SWIGGY INSTAMART",
  "MAKEMYTRIP INDIA PVT LTD",
  "SHOPPERS STOP",
  "TANISHQ JEWELLERY",
  "INDIAN OIL FUEL STATION",
  "LIFESTYLE INTERNATIONAL",
  "PVR CINEMAS",
];
const FOREIGN = [
  ["NETFLIX.COM", "LOS GATOS", "USD"],
  ["AMAZON WEB SERVICES", "SEATTLE", "USD"],
  ["SPOTIFY AB", "STOCKHOLM", "EUR"],
  ["BOOKING.COM", "AMSTERDAM", "EUR"],
  ["GITHUB INC", "SAN FRANCISCO", "USD"],
] as const;

export function cardSpend(rng: Rng): Draft {
  return { description: `${rng.pick(CARD_SHOPS)} ${rng.pick(CITIES)}`, type: "debit", amount: rng.money(199, 15000) };
}

export function cardForeignSpend(rng: Rng): Draft {
  const [shop, city, currency] = rng.pick(FOREIGN);
  const foreign = rng.money(5, 120);
  return {
    description: `${shop} ${city} ${currency} ${foreign.toFixed(2)}`,
    type: "debit",
    amount: Math.round(foreign * 86.4 * 100) / 100,
  };
}

export function cardPayment(rng: Rng): Draft {
  return {
    description: `PAYMENT RECEIVED ${rng.pick(["NEFT", "BBPS", "UPI"])} THANK YOU`,
    type: "credit",
    amount: rng.money(5000, 30000),
  };
}
