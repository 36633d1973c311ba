/*
 * Turns a PCX picture into PPM, PNG or BMP for the convert subcommand. run() takes one of two
 * paths: a PPM is streamed out while the input is decoded, whereas PNG and BMP need the whole
 * picture, first decoded to a BMP in memory and then handed to Qt. Both paths share pcx_input,
 * which owns the input and puts the picture's name in front of decoding errors. Errors of the
 * output leave as tool_error without that name, so a message points at the right end.
 */
#include "programs/hmktool/convert_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/io/replacing_file.h"
#include "lib/picture/image_error.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/picture/picture_limits.h"
#include "lib/picture/ppm_picture.h"
#include "lib/text/text_helpers.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/picture_format.h"
#include "programs/hmktool/qt_picture_writer.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"

namespace {

// The picture's file, read through the decoder of its kind.
class pcx_input {
  public:
    explicit pcx_input(const std::string& picture)
        : picture_(picture), input_(picture, largest_pcx_file) {}

    // What the decoding raises, with the picture's name in front.
    [[noreturn]] void fail(const hmk_error& error) const {
        throw tool_error(picture_ + ": " + error.what());
    }

    [[noreturn]] void not_converted() const {
        throw tool_error(picture_ + " is not a 256- or 16-colour PCX picture");
    }

    byte_source& source() { return input_.source(); }

  private:
    std::string picture_;
    tool_input input_;
};

// Decodes the whole picture into memory. The optional lets the result outlive the try block; fail
// and not_converted do not return, so the last line is reached only with a stream in it.
memory_stream decode(pcx_input& picture) {
    std::optional<memory_stream> bmp;
    try {
        bmp = ConvertToBMP(picture.source());
    } catch (const image_error& error) {
        picture.fail(error);
    } catch (const io_error& error) {
        picture.fail(error);
    }
    if (!bmp) {
        picture.not_converted();
    }
    return std::move(*bmp);
}

void write_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
    write_standard_output({reinterpret_cast<const char*>(bytes), size});
}

// The PPM is written while the picture is decoded. Its header is checked first, so a picture
// that cannot be converted leaves the output untouched. A failure of the output is a
// tool_error of its own; any other error that leaves write_ppm is the decoding's.
void write_ppm_file(pcx_input& picture, const std::string& out) {
    try {
        byte_source& input = picture.source();
        const TPCXHeader header = ReadPCXHeader(input);
        const std::unique_ptr<TDecoder> decoder = DecoderFor(header);
        if (!decoder) {
            picture.not_converted();
        }
        // Runs before the output file is opened, so a picture that fails here costs no existing
        // file. info must outlive write_ppm, which gets a bare pointer to it.
        const auto info = decoder->BeginRows(input, header);
        if (is_standard_output(out)) {
            write_ppm(*decoder, info.get(), input, write_to_standard_output);
            return;
        }
        replacing_file file;
        if (!file.open(out, replacing_file::devices::write_directly)) {
            refuse_unwritable(out, file.refusal());
        }
        write_ppm(*decoder, info.get(), input,
                  [&file](const std::uint8_t* bytes, std::size_t size) {
                      // An io_error from the output would land in the outer handlers and be blamed
                      // on the picture, so it becomes a tool_error here, where it is known to come
                      // from writing.
                      try {
                          file.write_bytes({bytes, size});
                      } catch (const io_error& error) {
                          throw tool_error(error.what());
                      }
                  });
        // Has its own try for the same reason as the callback: an io_error from commit is the
        // output's.
        try {
            file.commit();
        } catch (const io_error& error) {
            throw tool_error(error.what());
        }
    } catch (const image_error& error) {
        picture.fail(error);
    } catch (const io_error& error) {
        picture.fail(error);
    }
}

class convert_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override {
        CLI::App* command = program.add_subcommand(
            "convert",
            "Write a 256- or 16-colour PCX picture as PPM (byte for byte as pcxtoppm), PNG or "
            "BMP, chosen by OUT's extension; OUT - writes the PPM to standard output. OUT may "
            "follow the picture or be given with -o.");
        command->add_option("PICTURE", picture_, "the PCX picture; - for standard input")
            ->required();
        CLI::Option* positional =
            command->add_option("OUT", out_, "the picture to write: .ppm, .png, .bmp or -");
        CLI::Option* named =
            command->add_option("-o,--output", out_, "the picture to write, as OUT");
        // Both options store into out_, so giving both would let one value overwrite the other;
        // the exclusion makes that a usage error.
        positional->excludes(named);
        named->excludes(positional);
        add_force_option(*command, force_);
        return command;
    }

    int run() override {
        // Neither spelling of OUT can be marked required, since the other may stand in for it, so
        // the check waits until here.
        if (out_.empty()) {
            throw tool_error("convert: the picture to write is missing: give OUT or -o OUT");
        }
        const picture_format format = picture_format_of(out_, picture_format::ppm);
        // Taken before check_output and held to the end of run(), so the check and the write
        // belong to one holder of the lock.
        const file_lock lock = lock_output(out_);
        if (!is_standard_output(out_)) {
            check_output({out_, {picture_}, output_kind::picture, force_});
        }
        pcx_input picture(picture_);
        if (format == picture_format::ppm) {
            write_ppm_file(picture, out_);
            return exit_done;
        }
        // Qt's writers take the whole picture.
        const memory_stream bmp = decode(picture);
        // The input's errors were dealt with in decode, so an io_error here belongs to the output.
        try {
            write_qt_picture(bmp.data(), bmp.size(), out_, qt_format_name(format));
        } catch (const io_error& error) {
            throw tool_error(error.what());
        }
        return exit_done;
    }

  private:
    std::string picture_;
    std::string out_;
    bool force_ = false;
};

}  // namespace

std::unique_ptr<tool_command> make_convert_command() {
    return std::make_unique<convert_command>();
}
