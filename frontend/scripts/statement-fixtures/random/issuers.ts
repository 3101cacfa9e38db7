// Who prints the statement: the letterhead, the IFSC code a branch carries and the name the
// reader should give. Co-operative banks often carry their sponsor bank's IFSC prefix, and
// several banks are in no table of the reader, so the printed name is what names them.
import type { Rng } from "../data";

export interface Issuer {
  printed: string;
  /** The name the statement should be read as. */
  bank: string;
  ifsc: string;
}

export const BANKS: readonly Issuer[] = [
  { printed: "HDFC BANK LIMITED", bank: "HDFC Bank", ifsc: "HDFC0001234" },
  { printed: "State Bank of India", bank: "State Bank of India", ifsc: "SBIN0004321" },
  { printed: "ICICI Bank Ltd.", bank: "ICICI Bank", ifsc: "ICIC0000456" },
  { printed: "AXIS BANK", bank: "Axis Bank", ifsc: "UTIB0000789" },
  { printed: "Punjab National Bank", bank: "Punjab National Bank", ifsc: "PUNB0123400" },
  { printed: "Bank of Baroda", bank: "Bank of Baroda", ifsc: "BARB0KOTHRU" },
  { printed: "Kotak Mahindra Bank", bank: "Kotak Mahindra Bank", ifsc: "KKBK0000321" },
  { printed: "Canara Bank", bank: "Canara Bank", ifsc: "CNRB0001122" },
  { printed: "Union Bank of India", bank: "Union Bank of India", ifsc: "UBIN0531111" },
  { printed: "IDBI Bank", bank: "IDBI Bank", ifsc: "IBKL0000999" },
  { printed: "YES BANK", bank: "Yes Bank", ifsc: "YESB0000111" },
  { printed: "IndusInd Bank", bank: "IndusInd Bank", ifsc: "INDB0000555" },
  { printed: "The Federal Bank Ltd", bank: "Federal Bank", ifsc: "FDRL0001777" },
  { printed: "IDFC FIRST Bank", bank: "IDFC First Bank", ifsc: "IDFB0040101" },
  { printed: "Bank of India", bank: "Bank of India", ifsc: "BKID0008888" },
  { printed: "Indian Overseas Bank", bank: "Indian Overseas Bank", ifsc: "IOBA0002222" },
  { printed: "Central Bank of India", bank: "Central Bank of India", ifsc: "CBIN0280333" },
  { printed: "Karnataka Bank Ltd.", bank: "Karnataka Bank", ifsc: "KARB0000444" },
  { printed: "South Indian Bank", bank: "South Indian Bank", ifsc: "SIBL0000666" },
  { printed: "Karur Vysya Bank", bank: "Karur Vysya Bank", ifsc: "KVBL0001234" },
  { printed: "Shivneri Nagari Sahakari Bank Ltd.", bank: "Shivneri Nagari Sahakari Bank", ifsc: "HDFC0CSNSB1" },
  { printed: "Vidarbha Urban Co-operative Bank Ltd", bank: "Vidarbha Urban Co-operative Bank", ifsc: "ICIC00VUCB1" },
  { printed: "Malnad District Co-operative Bank", bank: "Malnad District Co-operative Bank", ifsc: "UTIB0SMDCB1" },
  { printed: "Godavari Urban Co-op Bank Ltd.", bank: "Godavari Urban Co-op Bank", ifsc: "YESB0GUCB01" },
];

export const CARD_ISSUERS: readonly Issuer[] = [
  { printed: "HDFC Bank", bank: "HDFC Bank", ifsc: "" },
  { printed: "ICICI Bank", bank: "ICICI Bank", ifsc: "" },
  { printed: "SBI Card", bank: "State Bank of India", ifsc: "" },
  { printed: "Axis Bank", bank: "Axis Bank", ifsc: "" },
  { printed: "Kotak Mahindra Bank", bank: "Kotak Mahindra Bank", ifsc: "" },
  { printed: "American Express", bank: "American Express", ifsc: "" },
  { printed: "IndusInd Bank", bank: "IndusInd Bank", ifsc: "" },
  { printed: "RBL Bank", bank: "RBL Bank", ifsc: "" },
  { printed: "YES BANK", bank: "Yes Bank", ifsc: "" },
  { printed: "IDFC FIRST Bank", bank: "IDFC First Bank", ifsc: "" },
  { printed: "AU Small Finance Bank", bank: "AU Small Finance Bank", ifsc: "" },
];

export const pickIssuer = (rng: Rng, list: readonly Issuer[]) => rng.pick(list);

export const CUSTOMERS = [
  "Asha Raghavan",
  "Vikram Sethi",
  "Nandini Kulkarni",
  "Imran Sheikh",
  "Devika Menon",
  "Harish Bhat",
  "Sarita Choudhary",
  "Kiran Patil",
  "Joseph Mathew",
  "Lata Deshpande",
];

export const STREETS = [
  "12 MG Road",
  "Flat 4B, Lake View Apts",
  "221 Nehru Nagar",
  "7 Station Road",
  "Plot 18, Sector 9",
];
export const TOWNS = [
  "Pune 411001",
  "Nagpur 440010",
  "Mysuru 570001",
  "Kochi 682016",
  "Indore 452001",
  "Nashik 422002",
];
