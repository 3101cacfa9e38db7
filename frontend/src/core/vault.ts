// The document vault: folders and groups (shelves), documents and their attachment files.
import { callCore } from "./bridge";

/** A folder or a group. */
export interface Shelf {
  id: string;
  name: string;
  /** "YYYY-MM-DD" (UTC). */
  createdAt: string;
  /** The latest added or issue date of its documents, else createdAt. */
  lastUpdated: string;
}

export interface Doc {
  /** Empty for a new document. */
  id: string;
  folderId: string;
  /** The folder's name; filled by the core, ignored on write. */
  folder: string;
  groupIds: string[];
  /** The groups' names in the order of groupIds; filled by the core. */
  groups: string[];
  title: string;
  reference: string;
  /** "YYYY-MM-DD"; empty on create means today, on update keeps the stored date. */
  added: string;
  /** Issue date "YYYY-MM-DD", or empty. */
  created: string;
  /** "YYYY-MM-DD", or empty. */
  expires: string;
  /** Relative to the data folder, or empty. */
  filePath: string;
}

export const ListVaultDocs = (profile: string) => callCore<Doc[]>("ListVaultDocs", profile);
export const CreateVaultDoc = (profile: string, doc: Doc) => callCore<Doc>("CreateVaultDoc", profile, doc);
/** Replaces every field, file path included. */
export const UpdateVaultDoc = (profile: string, doc: Doc) => callCore<Doc>("UpdateVaultDoc", profile, doc);
export const DeleteVaultDoc = (profile: string, id: string) => callCore<void>("DeleteVaultDoc", profile, id);
export const ListVaultFolders = (profile: string) => callCore<Shelf[]>("ListVaultFolders", profile);
export const CreateVaultFolder = (profile: string, name: string) => callCore<Shelf>("CreateVaultFolder", profile, name);
export const ListVaultGroups = (profile: string) => callCore<Shelf[]>("ListVaultGroups", profile);
export const CreateVaultGroup = (profile: string, name: string) => callCore<Shelf>("CreateVaultGroup", profile, name);
export const MoveVaultDocs = (profile: string, ids: string[], folderId: string) =>
  callCore<void>("MoveVaultDocs", profile, ids, folderId);
export const AddVaultDocsToGroup = (profile: string, ids: string[], groupId: string) =>
  callCore<void>("AddVaultDocsToGroup", profile, ids, groupId);
export const RemoveVaultDocsFromGroup = (profile: string, ids: string[], groupId: string) =>
  callCore<void>("RemoveVaultDocsFromGroup", profile, ids, groupId);
/** Returns the stored path, relative to the data folder. */
export const SaveVaultAttachment = (profile: string, folderName: string, fileName: string, data: Uint8Array) =>
  callCore<string>("SaveVaultAttachment", profile, folderName, fileName, data);
/** The file as Base64 text; see decodeBase64. */
export const ReadVaultAttachment = (path: string) => callCore<string>("ReadVaultAttachment", path);
/** Removes the file; clears the document's path when it was that file. */
export const DeleteVaultAttachment = (profile: string, id: string, path: string) =>
  callCore<Doc>("DeleteVaultAttachment", profile, id, path);
