#pragma once
// Why a picture could not be read or written: the codes GetLastPicLibError reports.

namespace pictolib {

enum PicError : int {
    PIC_OK = 0,
    PIC_ERR_OPEN = -1,  // the file does not exist or cannot be read
    PIC_ERR_TYPE = -2,  // not a picture of a type that is read, or not of the type asked for
    PIC_ERR_DAMAGED = -3,  // the file is damaged or shorter than its header says
    PIC_ERR_TOO_LARGE = -4,  // its header claims a size beyond what an image can hold
    PIC_ERR_MEMORY = -5,  // out of memory
    PIC_ERR_WRITE = -6,  // the file cannot be written
    PIC_ERR_BAD_DIB = -7,  // the memory block handed in is not a valid DIB
    PIC_ERR_PIXELS = -8,  // samples of a kind that is not converted (floating point, complex)
};

}  // namespace pictolib
