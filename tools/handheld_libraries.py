#!/usr/bin/python3
"""Copies the shared libraries an ARM executable needs from the armel sysroot into a folder of the handheld's
bundle, and the copyright files of the Debian packages they come from.

    tools/handheld_libraries.py EXECUTABLE SYSROOT LIB_DIR LICENCE_DIR

Every library the executable names, and every library those name in turn, is looked up as the dynamic loader
would (the object's own RUNPATH, then the multiarch and plain library folders of the sysroot) and copied into
LIB_DIR as a real file under its soname: the handheld's card is FAT, which holds no symbolic links. The program
interpreter (the dynamic loader) is copied too. Debian's SDL 1.2 libraries link everything they use (X11, ALSA,
the image and music decoders) rather than opening it at run time, so the game loads nothing beyond these.

The sysroot is unpacked with dpkg-deb -x, so it has no dpkg database saying which package installed which
file; the package is known from the library's name (Debian names library packages after the soname, and the
table below holds the exceptions). A library whose package cannot be told, or whose package has no copyright
file in the sysroot, stops the script: the bundle never ships a library without its licence.
"""

import os
import re
import shutil
import subprocess
import sys

SEARCH_FOLDERS = ["lib/arm-linux-gnueabi", "usr/lib/arm-linux-gnueabi", "lib", "usr/lib"]

# Libraries whose package is not named after their soname, by the name before ".so".
PACKAGE_OF_LIBRARY = {
    "ld-linux": "libc6",
    "libc": "libc6",
    "libdl": "libc6",
    "libm": "libc6",
    "libpthread": "libc6",
    "libSDL-1.2": "libsdl1.2debian",
    "libSDL_image-1.2": "libsdl-image1.2",
    "libSDL_mixer-1.2": "libsdl-mixer1.2",
    "libSDL_ttf-2.0": "libsdl-ttf2.0-0",
    "libbrotlicommon": "libbrotli1",
    "libbrotlidec": "libbrotli1",
    "libgcc_s": "libgcc-s1",
    "libglib-2.0": "libglib2.0-0",
    "libgmodule-2.0": "libglib2.0-0",
    "libgobject-2.0": "libglib2.0-0",
    "libjack": "libjack-jackd2-0",
    "libjpeg": "libjpeg62-turbo",
    "libpulse-simple": "libpulse0",
    "libpulsecommon-16.1": "libpulse0",
    "libvorbis": "libvorbis0a",
    "libz": "zlib1g",
}


def fail(message):
    print(f"{sys.argv[0]}: {message}", file=sys.stderr)
    sys.exit(1)


def in_sysroot(sysroot, path):
    """The file that PATH names inside the sysroot, following links, absolute ones from the sysroot's root."""
    path = os.path.join(sysroot, path.lstrip("/"))
    for _ in range(40):
        if not os.path.islink(path):
            return path
        target = os.readlink(path)
        if target.startswith("/"):
            path = os.path.join(sysroot, target.lstrip("/"))
        else:
            path = os.path.normpath(os.path.join(os.path.dirname(path), target))
    fail(f"too many links at {path}")


def dynamic_section(path):
    output = subprocess.run(
        ["arm-linux-gnueabi-readelf", "-dlW", path], capture_output=True, text=True, check=True
    ).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", output)
    runpath = [
        folder for entry in re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]", output)
        for folder in entry.split(":")
    ]
    interpreter = re.findall(r"\[Requesting program interpreter: (.*)\]", output)
    return needed, runpath, interpreter[0] if interpreter else None


def find_library(sysroot, soname, runpath, origin):
    for folder in runpath + SEARCH_FOLDERS:
        candidate = os.path.join(sysroot, folder.replace("$ORIGIN", origin).lstrip("/"), soname)
        if os.path.lexists(candidate):
            return in_sysroot(sysroot, os.path.relpath(candidate, sysroot))
    return None


def library_closure(executable, sysroot):
    """soname -> the real file in the sysroot, for everything the executable needs."""
    needed, runpath, interpreter = dynamic_section(executable)
    if interpreter is None:
        fail(f"{executable} names no dynamic loader")
    found = {os.path.basename(interpreter): in_sysroot(sysroot, interpreter)}
    waiting = [(soname, runpath, "") for soname in needed]
    while waiting:
        soname, runpath, origin = waiting.pop(0)
        if soname in found:
            continue
        path = find_library(sysroot, soname, runpath, origin)
        if path is None:
            fail(f"{soname} is not in the sysroot {sysroot}")
        found[soname] = path
        own_needed, own_runpath, _ = dynamic_section(path)
        own_origin = "/" + os.path.relpath(os.path.dirname(path), sysroot)
        waiting += [(name, own_runpath, own_origin) for name in own_needed]
    return found


def package_of(soname):
    stem = re.sub(r"\.so(\..*)?$", "", soname)
    if stem in PACKAGE_OF_LIBRARY:
        return PACKAGE_OF_LIBRARY[stem]
    # Debian's rule: the soname's name and version, with a dash between two digits; libname-1.2.so is
    # libname1.2.
    match = re.fullmatch(r"(.+)\.so\.(\d[\d.]*)", soname) or re.fullmatch(r"(.+?)-(\d[\d.]*)\.so", soname)
    if not match:
        fail(f"cannot tell the Debian package of {soname}; add it to PACKAGE_OF_LIBRARY")
    name, version = match.groups()
    between = "-" if name[-1].isdigit() and soname.startswith(name + ".so") else ""
    return (name + between + version).lower()


def main():
    if len(sys.argv) != 5:
        fail("usage: handheld_libraries.py EXECUTABLE SYSROOT LIB_DIR LICENCE_DIR")
    executable, sysroot, lib_dir, licence_dir = sys.argv[1:5]
    libraries = library_closure(executable, sysroot)
    os.makedirs(lib_dir, exist_ok=True)
    packages = {}
    for soname, path in libraries.items():
        # copyfile: the contents only, so the copy is a plain file whatever the original was.
        shutil.copyfile(path, os.path.join(lib_dir, soname))
        os.chmod(os.path.join(lib_dir, soname), 0o755 if soname.startswith("ld-linux") else 0o644)
        packages.setdefault(package_of(soname), []).append(soname)
    for package in sorted(packages):
        copyright_file = in_sysroot(sysroot, f"usr/share/doc/{package}/copyright")
        if not os.path.isfile(copyright_file):
            fail(f"no copyright file of {package} (for {', '.join(packages[package])}) in the sysroot")
        os.makedirs(os.path.join(licence_dir, package), exist_ok=True)
        shutil.copyfile(copyright_file, os.path.join(licence_dir, package, "copyright"))
    print(f"{len(libraries)} libraries from {len(packages)} Debian packages")


if __name__ == "__main__":
    main()
