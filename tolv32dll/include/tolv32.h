/* Tolv32: the rating engine library (libTolv32.so). The C interface of its exported calls.
 *
 * Conventions
 *  1. Every call works on the calling thread's engine. A thread gets one from
 *     Tolv_InitializeTolv and loses it with Tolv_EndTolv; no engine is shared between
 *     threads. A call on a thread without an engine gives its empty result: 0, -1, NULL or
 *     no effect, as stated per call; only the shipment rating calls write into the record
 *     then (Status "0203"), so that it never reads as rated.
 *  2. Each "Ex" twin takes an engine handle first and ignores it: it too uses the calling
 *     thread's engine. Tolv_InitializeTolvEx takes no handle and returns the engine's
 *     handle (NULL on failure).
 *  3. Every buffer belongs to the caller. Records are fixed-width single-byte text
 *     (Windows-1252), blank-padded and not terminated, with little-endian integers where a
 *     record says so; the engine reads a record and overwrites it in place. Sizes are the
 *     TOLV32_*_SIZE constants below; a buffer must be at least that long. Directory texts
 *     are NUL-terminated. The engine keeps no pointer after a call returns (except the
 *     notify callback and its user value) and hands out nothing it allocated.
 *  4. A NULL record or text pointer gives the call's empty result.
 *  5. Errors are engine error numbers (Tolv_GetErrorString gives their messages): as the
 *     result of Tolv_InitializeTolv, or as the four-digit status of a ShipmentRecord.
 *  6. Nothing is thrown across this interface.
 *  7. What the library starts: with the first engine on a data directory given as an
 *     absolute path it opens one inotify instance and starts one watcher thread, shared by
 *     every engine of the process, to learn of changes to the data files. They stay while
 *     the library is loaded and end (the thread stopped and joined) when it is unloaded
 *     (dlclose) or the process ends. A host ends every engine (Tolv_EndTolv) before it
 *     unloads the library. A thread that had an engine holds the library loaded until that
 *     thread ends: a dlclose before then leaves the library, and its watcher thread, in
 *     place. The unload gives back all the memory the library took (its caches, watches and
 *     settings), whether or not each thread ended its engine before it ended.
 *  8. Changes to the data files: a file written with write() (in place or appended),
 *     truncated, replaced by rename, removed, added or linked shows in the next rating
 *     begun after the change, except a rating begun within 20 microseconds of the same
 *     thread's previous one, which may show it only in a later rating. A rating reads each
 *     file as it first found it, with two exceptions by design: the weight-type file is
 *     kept by its tariff (name, file number and digit), so a rewrite of it shows once the
 *     engine has loaded another tariff's or is new; and a file held open rather than read
 *     whole (see 9), rewritten in place at its length or another, is read as it is at each
 *     read, in a rating in progress too, up to the length it was found with (bytes it has
 *     lost since fail to read, as a file that cannot be read): a record is read afresh each
 *     time, while a stream over it (a factor or weight-type file) serves the 64 KB piece it
 *     last read until it reads its next piece or seeks. A mount over a file or directory,
 *     and a write through a shared mapping into a clean page, show within about a second. A
 *     further write into a mapped page still dirty (no msync between), and on tmpfs any
 *     mapped write after the first, is not seen in a file read whole by a running engine
 *     while the cache keeps it (a process started afterwards sees it). So while engines
 *     rate, an updater writes a new file and renames it over the old one: a rating reads
 *     the old file or the new. For a file the engine may hold open (above 16 MB, or above
 *     1 MB where it does not fit beside the images kept, see 9) that is the only safe way:
 *     a rewrite in place, in one write() or several, can give a rating a half-written
 *     record, as a write is not atomic to a read beside it. A mapping writer calls msync
 *     after each change (on tmpfs it replaces the file).
 *  9. What the process holds of the data files: one cache, shared by every engine, owns it.
 *     It keeps at most 64 MB of files read whole and 32 open descriptors (of files above
 *     16 MB, and of files above 1 MB read by records that do not fit beside the images
 *     kept), up to 8192 files in all. A file in use that the cache keeps counts against the
 *     bounds and is never let go of for them while held; a copy it does not keep (see
 *     below) is counted apart and charged to no bound. The files nobody uses go when a
 *     bound is passed, of the kind past it, the least recently used first. Besides the
 *     bounds, each engine holds the files of the call it is making, and between calls
 *     exactly these, so that its next rating of the same tariff opens and stats no file and
 *     reads none whole (a file held open is read for the records the rating wants, one
 *     small pread each): the open files of the tariff it selected last (by a shipment or
 *     package rating, package information or the tables), the files its last call read,
 *     TDZ.BIN and TDT.BIN once a rating read them, and EFCREC.TBL; and of those only the
 *     ones the cache keeps. A file the cache does not keep is let go at the end of the call
 *     that read it: one changed within the last 2 seconds (each call reads it afresh until
 *     it settles), one replaced or let go of by the cache while held, and a file the cache
 *     could not serve that the engine opened itself. A call that reads no tariff file
 *     (Tolv_GetErrorString, Tolv_GetState, Tolv_GetEffectiveTableSize and the like) keeps
 *     nothing past its end but those. So between calls the process holds at most the bounds
 *     plus, for each engine, the files of one tariff and one call and its three own, each
 *     state of a file once: an engine asking for a file the cache keeps gets the entry
 *     other engines hold. During calls it holds besides the files the cache does not keep,
 *     one copy for each call that reads one (counted with what the process holds, charged
 *     to no bound). Each thread also keeps up to 4096 references to files it read and 4096
 *     name look-ups, which hold no bytes and no descriptor. A file of 1 to 16 MB held open
 *     for want of room, and then wanted whole by a reader, is held twice, as its descriptor
 *     and its image, until each engine holding the descriptor ends its next call; meanwhile
 *     the cache serves every new request the image. A data file that is there but cannot be
 *     opened or read (no permission, no descriptor left, an I/O error) is never taken as
 *     missing (see Errors and events). Descriptors: with the first engine on a data
 *     directory given as an absolute path the library opens 2 (its inotify instance and its
 *     watcher thread's wake-up) until it is unloaded; each engine holds 1 (the lock file of
 *     the effective-date table's mutex, see the README) from Tolv_InitializeTolv to
 *     Tolv_EndTolv; the cache keeps at most 32, counting those engines hold (past 32, only
 *     held ones); each engine holds, between calls and during them, a descriptor of each
 *     file held open rather than read whole of its tariff (and, once a rating went on to a
 *     companion tariff, of that tariff's rate file) and of its EFCREC.TBL, TDZ.BIN and
 *     TDT.BIN; and during a call one more at a time while it reads a file whole, and one
 *     for each file of the call the cache could not serve (a fault), let go at the call's
 *     end. A host sizes its descriptor limit at its own descriptors + 2 + 32 + for each
 *     engine (1 + the most files above 1 MB one call reads, a tariff's with its companion's
 *     rate file, + those of EFCREC.TBL, TDZ.BIN and TDT.BIN above 1 MB + 1).
 *     Tolv_Set_Tolvdata to another directory lets go of what the engine holds of the old
 *     one's tariff files; EFCREC.TBL, TDZ.BIN and TDT.BIN are read from the directory given
 *     to Tolv_InitializeTolv, which neither TOLVDATA nor Tolv_Set_Tolvdata moves, so the
 *     engine keeps holding those three there, and that directory claimed, until it ends.
 *     Tolv_EndTolv lets go of everything its thread holds, whatever other engines do; once
 *     the last engine on a directory has ended, the process holds no descriptor, file or
 *     watch of it, whether the directory was given by an absolute or a relative path. A
 *     data directory given as a relative path is not watched: each rating then looks at
 *     each file it reads again (a status call for each), about 8 times the time of a rating
 *     of the sample lane on an absolute path (bench/rating_bench.cc).
 */
#ifndef TOLV32DLL_INCLUDE_TOLV32_H_
#define TOLV32DLL_INCLUDE_TOLV32_H_

#include <stdint.h>

#if defined(__GNUC__)
#define TOLV32_EXPORT __attribute__((visibility("default")))
#else
#define TOLV32_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Record sizes in bytes. */
#define TOLV32_SHIPMENT_RECORD_SIZE 2160
#define TOLV32_PACKAGE_REQUEST_SIZE 1040
#define TOLV32_PACKAGE_RESPONSE_SIZE 710
#define TOLV32_PACKAGE_INFO_REQUEST_SIZE 22
#define TOLV32_PACKAGE_INFO_RESPONSE_SIZE 1062
#define TOLV32_TARIFF_TABLES_RECORD_SIZE 224
#define TOLV32_ERROR_STRING_RECORD_SIZE 80
#define TOLV32_VERSION_TEXT_SIZE 105
#define TOLV32_EFFECTIVE_TABLE_ROW_SIZE 17
#define TOLV32_EFFECTIVE_RECORD_SIZE 76
#define TOLV32_NOTIFY_MESSAGE_SIZE 512
#define TOLV32_STATE_SIZE 2
#define TOLV32_ZIP_SIZE 6

/* An engine handle (only ever compared with NULL by callers). */
typedef void* TolvHandle;

/* Told of a reload of the effective-date table: the registered user value and a
 * TOLV32_NOTIFY_MESSAGE_SIZE-byte message, on the thread that found the change, inside the
 * call that found it. The engine is busy under that call: calls the callback makes find
 * no engine (their empty result; Tolv_InitializeTolv gives 203 and leaves the engine as it
 * is), except Tolv_EndTolv, which returns 0 and ends the engine as the call that notified
 * returns. */
typedef void (*TolvNotifyCallback)(intptr_t user_value, uint8_t* message);

/* Lifecycle. */
/* data_dir: the data directory (a "/" is added when it ends in no separator), or NULL for
 * the library's own directory. 0, or the error number of the data-set open (203 when
 * EFCREC.TBL is missing, or when the directory is longer than 247 characters, leaving no
 * room for a tariff file's name); on failure the thread has no engine. */
TOLV32_EXPORT int32_t Tolv_InitializeTolv(const char* data_dir);
TOLV32_EXPORT TolvHandle Tolv_InitializeTolvEx(const char* data_dir);
/* Sets the tariff data directory (the path's directory part). 1, or 0 without engine,
 * for NULL, for a path longer than 259 characters or a directory longer than 247 (no room
 * for a tariff file's name); then nothing changes. */
TOLV32_EXPORT int32_t Tolv_Set_Tolvdata(const char* path);
TOLV32_EXPORT int32_t Tolv_Set_TolvdataEx(TolvHandle handle, const char* path);
/* out: TOLV32_STATE_SIZE bytes; zip: TOLV32_ZIP_SIZE bytes. out, or NULL. */
TOLV32_EXPORT char* Tolv_GetState(char* out, const char* zip);
TOLV32_EXPORT char* Tolv_GetStateEx(TolvHandle handle, char* out, const char* zip);
/* 0; -1 when the thread has no engine. */
TOLV32_EXPORT int32_t Tolv_EndTolv(void);
TOLV32_EXPORT int32_t Tolv_EndTolvEx(TolvHandle handle);
/* Fills TOLV32_VERSION_TEXT_SIZE bytes when out is not NULL; 0. Needs no engine. */
TOLV32_EXPORT int32_t Tolv_disp_ver(char* out);
TOLV32_EXPORT int32_t Tolv_disp_verEx(TolvHandle handle, char* out);
/* Works on one TOLV32_EFFECTIVE_RECORD_SIZE-byte line in place; needs no engine. */
TOLV32_EXPORT int32_t Tolv_DetermineRatingVersion(char* record);

/* Rating. record: TOLV32_SHIPMENT_RECORD_SIZE bytes, updated in place; on a thread
 * without an engine only its Status is written, "0203". */
TOLV32_EXPORT void Tolv_RateShipment(char* record);
TOLV32_EXPORT void Tolv_RateShipmentEx(TolvHandle handle, char* record);
TOLV32_EXPORT void Tolv_RateShipment2(char* record, char* candidate_list);
TOLV32_EXPORT void Tolv_RateShipment2Ex(TolvHandle handle, char* record, char* candidate_list);
/* Packages. request: TOLV32_PACKAGE_REQUEST_SIZE bytes (defaults and the date written
 * back); response: TOLV32_PACKAGE_RESPONSE_SIZE bytes, of which 17 + 7 x the package count
 * are written. Info: TOLV32_PACKAGE_INFO_REQUEST_SIZE and TOLV32_PACKAGE_INFO_RESPONSE_SIZE
 * bytes. Without an engine nothing is written. */
TOLV32_EXPORT void Tolv_RatePackage(char* request, char* response);
TOLV32_EXPORT void Tolv_RatePackageEx(TolvHandle handle, char* request, char* response);
TOLV32_EXPORT void Tolv_PackageInfo(char* request, char* response);
TOLV32_EXPORT void Tolv_PackageInfoEx(TolvHandle handle, char* request, char* response);

/* Tables. */
/* record: TOLV32_TARIFF_TABLES_RECORD_SIZE bytes. 1 when filled, else 0. */
TOLV32_EXPORT int32_t Tolv_GetTables(char* record);
TOLV32_EXPORT int32_t Tolv_GetTablesEx(TolvHandle handle, char* record);
/* out: TOLV32_EFFECTIVE_TABLE_ROW_SIZE bytes. out, or NULL. */
TOLV32_EXPORT char* Tolv_GetEffectiveTable(char* out, int32_t index);
TOLV32_EXPORT char* Tolv_GetEffectiveTableEx(TolvHandle handle, char* out, int32_t index);
/* The listing's row count; -1 without engine. */
TOLV32_EXPORT int16_t Tolv_GetEffectiveTableSize(void);
TOLV32_EXPORT int16_t Tolv_GetEffectiveTableSizeEx(TolvHandle handle);
/* 1 when the effective table's lock was obtained (within an hour), else 0. */
TOLV32_EXPORT int32_t Tolv_LockEffective(void);
TOLV32_EXPORT int32_t Tolv_LockEffectiveEx(TolvHandle handle);
/* Non-zero when a hold was given back. */
TOLV32_EXPORT int32_t Tolv_UnlockEffective(void);
TOLV32_EXPORT int32_t Tolv_UnlockEffectiveEx(TolvHandle handle);

/* Errors and events. */
/* A data file that is there and cannot be opened or read (no permission, out of
 * descriptors, an I/O error) is never taken for a missing one. A call with a status answers
 * the number of the step that met it: its opener's when the file cannot be opened or its
 * first read fails, whether it is read whole or held open (220 for an EXP file, 205 for a
 * ZIP-pair file, 230 and 231 for the lane files, 208 for a rate file, 104, 105 and 130 for
 * TDZ.BIN, TDT.BIN and TDV.SEQ; Tolv_InitializeTolv answers 102 and 101 for TDS.SEQ and
 * TDA.SEQ, which it reads whole); its reader's when a later read of a file held open fails
 * (214 for a rate file; 114, 115 and 131 for TDZ.BIN, TDT.BIN and TDV.SEQ, whose readers
 * take a file they cannot read for one that holds no record or line); else 280 "Tariff file
 * could not be read". The next call once the file can be read again answers as usual. The
 * calls without a status cannot tell such a file from one not found: Tolv_GetTables answers
 * 0 and Tolv_GetState NULL for both. */
/* record: TOLV32_ERROR_STRING_RECORD_SIZE bytes; bytes 0-3 the number as four digits in,
 * the message from byte 4 out (NUL-filled). record, or NULL without engine. */
TOLV32_EXPORT char* Tolv_GetErrorString(char* record);
TOLV32_EXPORT char* Tolv_GetErrorStringEx(TolvHandle handle, char* record);
/* A NULL callback turns notification off. */
TOLV32_EXPORT void Tolv_SetNotifyCallback(intptr_t user_value, TolvNotifyCallback callback);
TOLV32_EXPORT void Tolv_SetNotifyCallbackEx(TolvHandle handle, intptr_t user_value,
                                            TolvNotifyCallback callback);

/* Service guide: (status block, record) -> boolean byte. Without the outside library the
 * status block's first four bytes get "0700" and the result is 0. */
TOLV32_EXPORT uint8_t ServGd_GetCarrierTypes(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_GetCarriers(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_GetServGuideData(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_GetTermToTermDays(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_GetTerminals(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_Initialize(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_SetCarrierDataPath(char* status, char* record);
TOLV32_EXPORT uint8_t ServGd_Terminate(void);

/* Exported by name for callers that look it up; does nothing and returns 1. */
TOLV32_EXPORT int32_t DllMain(void* module, uint32_t reason, void* reserved);

#ifdef __cplusplus
}
#endif

#endif /* TOLV32DLL_INCLUDE_TOLV32_H_ */
