"""The Windows metadata of an executable as pefile reads it, version resource and manifest, as
plain values for the tests' checks."""
from dialog_resources import resources

RT_MANIFEST = 24


def version_tables(pe):
    """{block name such as "041104b0": {key: value}} of the version resource's string tables."""
    tables = {}
    for info in pe.FileInfo[0] if hasattr(pe, "FileInfo") else []:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode().lower()] = {
                    k.decode(): v.decode() for k, v in table.entries.items()}
    return tables


def translations(pe):
    """The (language, code page) pairs of the version resource's VarFileInfo."""
    pairs = []
    for info in pe.FileInfo[0] if hasattr(pe, "FileInfo") else []:
        if info.Key == b"VarFileInfo":
            for var in info.Var:
                for word in var.entry.values():
                    language, codepage = (int(x, 16) for x in word.split())
                    pairs.append((language, codepage))
    return pairs


def fixed_versions(pe):
    """(file version, product version) of the fixed part, each as a 4-tuple, or None."""
    if not getattr(pe, "VS_FIXEDFILEINFO", None):
        return None
    fixed = pe.VS_FIXEDFILEINFO[0]

    def split(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    return (split(fixed.FileVersionMS, fixed.FileVersionLS),
            split(fixed.ProductVersionMS, fixed.ProductVersionLS))


def manifests(pe):
    """[(resource id, language, text)] of the RT_MANIFEST resources."""
    return [(i, lang, data.decode("utf-8")) for i, lang, data in resources(pe, RT_MANIFEST)]
